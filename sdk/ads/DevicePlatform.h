// The platform whose ad settings apply on this device: Amazon when android.os.Build.MANUFACTURER is
// exactly "Amazon", Android otherwise.
#pragma once

#include "sdk/core/Platform.h"

namespace Brisko {

Platform DevicePlatform();

}  // namespace Brisko
