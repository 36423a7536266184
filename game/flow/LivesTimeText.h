// The countdown texts of the lives views.
#pragma once

#include <string>

namespace trailtown {

// mm:ss below an hour (a negative span reads 00:00), then hh:mm:ss, or ">N hr" with rounded hours
// when simpleHourFormat is set. Seconds are kept to the millisecond before formatting.
std::string RemainingTimeText(double seconds, bool simpleHourFormat);

}  // namespace trailtown
