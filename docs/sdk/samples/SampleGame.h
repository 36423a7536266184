// The host the guide's samples share: a game on the installed package, with the stand-ins for the
// vendor SDKs, headless. Start() is the start-up the guide walks through.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/core/LogLevel.h"

namespace samples {

struct SampleOptions {
    std::filesystem::path dataDir{};
    std::filesystem::path sharedPreferencesFile{};  // empty: nothing stored, as without a consent prompt
    bool testMode{false};
    Brisko::LogLevel logLevel{Brisko::LogLevel::Info};
};

class SampleGame {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // False when the SDK did not report ready within two minutes of game time.
    bool Start(const SampleOptions& options);
    // Steps frames until `done`; false when it never was within two minutes of game time.
    bool StepUntil(const std::function<bool()>& done);
    void StepFrames(int frames);

    bool sdkReady = false;
    engine::World world;
    std::shared_ptr<platform::mediation::MediationStandIn> mediation;
    std::shared_ptr<platform::attribution::AttributionRecorder> attribution;
};

}  // namespace samples
