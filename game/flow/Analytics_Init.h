// The game's analytics glue: starts the analytics SDK at scene start (on iOS after the player's
// answer to the tracking request) and reports progression events "Level_<n>" for start, complete and
// fail. The analytics SDK itself plugs in through `sdk` (game/ads binds the platform's).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingAnswer { NotDetermined, Restricted, Denied, Authorized };

// The analytics SDK's calls, filled by the ad glue; an empty one is skipped.
struct AnalyticsSdk {
    std::function<void()> initialize;
    std::function<bool()> isInitialized;
    std::function<void(std::function<void(TrackingAnswer)>)> requestTrackingAuthorization;
    std::function<void(ProgressionStatus, const std::string&)> progressionEvent;
};

class Analytics_Init : public engine::Component {
public:
    static inline engine::Ref<Analytics_Init> Instance;
    static inline AnalyticsSdk sdk;

    // Takes the instance slot (the last one created wins).
    void Awake() override;
    // Starts the analytics SDK; on iOS first asks for tracking and starts it on the answer.
    void Start() override;

    // Every answer, whatever it is, starts the analytics SDK.
    static void OnTrackingAuthorization(TrackingAnswer answer);

    // "Level_<lvl>" started, at the game controller's Start; sent only once the SDK is up.
    void GA_SentLevelStartData(int lvl);
    // "Level_<lvl>" completed, when the win panel opens.
    void GA_SentLevelCompleteData(int lvl);
    // "Level_<lvl>" failed, when the fail panel opens.
    void GA_SentLevelFailData(int lvl);

    static void Reflect(engine::Reflector<Analytics_Init>&) {}

private:
    static void InitializeSdk();
    static void Send(ProgressionStatus status, const std::string& name);
};

}  // namespace trailtown
