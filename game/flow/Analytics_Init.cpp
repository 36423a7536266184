/*
 * Starts the analytics SDK with the scene and turns level results into progression events. Start()
 * either calls InitializeSdk() at once or, on iOS, leaves that to the tracking callback, so the
 * SDK can still be down when the first level is reported. The GA_ methods build the event name and
 * hand it to Send(), which does nothing while the SDK's callback is unset.
 */
#include "game/flow/Analytics_Init.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace trailtown {

void Analytics_Init::Awake() {
    Instance = this;
}

void Analytics_Init::Start() {
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer &&
        sdk.requestTrackingAuthorization) {
        // The answer may come after this scene is gone; it only starts the SDK, which needs no object.
        sdk.requestTrackingAuthorization(&Analytics_Init::OnTrackingAuthorization);
        // Without this return the SDK would start before the player has answered.
        return;
    }
    InitializeSdk();
}

void Analytics_Init::OnTrackingAuthorization(TrackingAnswer) {
    InitializeSdk();
}

void Analytics_Init::InitializeSdk() {
    if (sdk.initialize) sdk.initialize();
}

void Analytics_Init::Send(ProgressionStatus status, const std::string& name) {
    if (sdk.progressionEvent) sdk.progressionEvent(status, name);
}

void Analytics_Init::GA_SentLevelStartData(int lvl) {
    if (!sdk.isInitialized || !sdk.isInitialized()) return;
    std::string name = "Level_" + std::to_string(lvl);
    Send(ProgressionStatus::Start, name);
    engine::Log::Info("GA_ Data String Start : " + name);
}

void Analytics_Init::GA_SentLevelCompleteData(int lvl) {
    std::string name = "Level_" + std::to_string(lvl);
    Send(ProgressionStatus::Complete, name);
    engine::Log::Info("GA_ Data String Complete :" + name);
}

void Analytics_Init::GA_SentLevelFailData(int lvl) {
    std::string name = "Level_" + std::to_string(lvl);
    Send(ProgressionStatus::Fail, name);
    engine::Log::Info("GA_ Data String Fail :" + name);
}

}  // namespace trailtown
