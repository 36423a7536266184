// Starts the social SDK and reports app activations to it: once its initialization has ended, and
// at every return of the app to the foreground. One for the whole run (it survives scene loads): the
// scene reloads for every level, and a reload is no app activation.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace platform::social {
class SocialSdk;
}

namespace trailtown {

class FB_init_SDK : public engine::Component {
public:
    static inline engine::Ref<FB_init_SDK> instance;

    // The social SDK in use; none: nothing is started or reported.
    static void SetSocialSdk(std::shared_ptr<platform::social::SocialSdk> social);

    // The first copy stays for the run and starts the social SDK; a later copy removes itself.
    void Awake() override;
    // A return to the foreground is an app activation, once the SDK is up.
    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::Reflector<FB_init_SDK>&) {}

private:
    static void InitCallback();
    static void ActivateIfInitialized();
};

}  // namespace trailtown
