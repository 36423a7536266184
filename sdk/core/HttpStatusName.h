// Names of HTTP status codes as the SDK's log lines show them ("NotFound" for 404).
#pragma once

#include <string>

namespace Brisko {

// The code's name, or its number when it has none.
std::string HttpStatusName(long statusCode);

}  // namespace Brisko
