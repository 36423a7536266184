// The social SDK as the publisher SDK calls it: initialization with a completion callback, the
// initialized flag, app activation, and its ad network's data-processing options. A real vendor SDK
// could sit behind it; SocialRecorder is this project's. Main thread, except
// SetDataProcessingOptions, which the consent step calls from the mediation SDK's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::social {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // The callback runs once the initialization has ended, successfully or not. May throw.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(std::vector<std::string> options) = 0;
    virtual void SetDataProcessingOptions(std::vector<std::string> options, std::int32_t country,
                                          std::int32_t state) = 0;
};

}  // namespace platform::social
