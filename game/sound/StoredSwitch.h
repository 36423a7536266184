// Reading a stored on/off switch ("Sound_Volume", "VIBRATION", ...): a float by design, but an earlier
// installation or a hand-edited store may hold it as an integer or as text.
#pragma once

#include <string_view>

namespace trailtown {

// The stored number under key; 0 when absent. A value that is no number at all reads as 0 (off) and
// says so in the log.
float ReadStoredSwitch(std::string_view key);

}  // namespace trailtown
