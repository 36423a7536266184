// The HTTP client the SDK sends with: libcurl's, on a worker thread or polled each frame as the program's
// threading mode says.
#pragma once

namespace trailtown {

// After the threading mode is set, before the SDK sends anything.
void InstallHttpClient();

}  // namespace trailtown
