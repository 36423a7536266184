/// \file
/// The SDK's cancellation is the HTTP client's: a token given to a fetch reaches the request itself.
#pragma once

#include "platform/http/CancellationToken.h"

namespace Brisko {

using platform::http::CancellationRegistration;
using platform::http::CancellationToken;
using platform::http::CancellationTokenSource;

}  // namespace Brisko
