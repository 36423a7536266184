/// \file
/// How asynchronous work hands its continuation back to the main thread. The main-thread dispatcher
/// provides one; any thread may call it.
#pragma once

#include <functional>

namespace Brisko {

using MainThreadPoster = std::function<void(std::function<void()>)>;

}  // namespace Brisko
