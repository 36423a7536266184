/// \file
/// Progress of the SDK's start-up.
#pragma once

#include <cstdint>

namespace Brisko {

enum class InitializationStatus : std::int32_t { NotInitialized = 0, Initializing = 1, Initialized = 2 };

}  // namespace Brisko
