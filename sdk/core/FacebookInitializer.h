// Starts the social SDK, or tells it that the app has been activated when it already runs.
// Failures are logged and never stop the bootstrap. Main thread.
#pragma once

namespace Brisko {

class FacebookInitializer {
public:
    static void Initialize();
    // The social SDK's completion handler.
    static void OnFBInitialization();
};

}  // namespace Brisko
