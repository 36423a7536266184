/*
 * Keeps the list of trackers and passes each call on to them through ForEachTracker.
 * AfterSceneLoad runs Initialize, which builds the list and then starts the trackers; until then
 * the list is empty and events are dropped without a log line. ClearStage also feeds the
 * interstitial limits, which do not depend on the trackers.
 */
#include "sdk/events/EventTracker.h"

#include <memory>
#include <optional>
#include <vector>

#include "sdk/ads/InterstitialLimits.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/events/SingularEventTracker.h"

namespace Brisko {
namespace {

// No value until the first Initialize, which is what ForEachTracker tests for.
std::optional<std::vector<std::shared_ptr<IEventTracker>>>& EventTrackers() {
    static std::optional<std::vector<std::shared_ptr<IEventTracker>>> _eventTrackers;
    return _eventTrackers;
}

template <class Call>
void ForEachTracker(Call&& call) {
    if (!EventTrackers()) return;
    // A copy: a tracker may re-run Initialize from inside a call.
    std::vector<std::shared_ptr<IEventTracker>> trackers = *EventTrackers();
    for (const auto& tracker : trackers)
        call(*tracker);
}

}  // namespace

void EventTracker::TryStage(int stageNum, std::string_view stageName) {
    ForEachTracker([&](IEventTracker& t) { t.TryStage(stageNum, stageName); });
}

void EventTracker::ClearStage(int stageNum, std::string_view stageName) {
    // The one report of the player's progress the SDK gets: the interstitial limits count on it.
    InterstitialLimits::NoteStageCleared(stageNum);
    ForEachTracker([&](IEventTracker& t) { t.ClearStage(stageNum, stageName); });
}

void EventTracker::LogCustomEvent(std::string_view eventName,
                                  std::optional<CustomEventParameters> parameters) {
    // The parameters are passed by value, so each tracker gets its own copy and may change or move
    // from it.
    ForEachTracker([&](IEventTracker& t) { t.LogCustomEvent(eventName, parameters); });
}

void EventTracker::LogEvent(std::string_view eventName, std::optional<EventParameters> parameters) {
    ForEachTracker([&](IEventTracker& t) { t.LogEvent(eventName, parameters); });
}

void EventTracker::AfterSceneLoad() {
    Initialize();
}

void EventTracker::Initialize() {
    // Drops the old list first; a tracker that nobody else holds is destroyed here, and its
    // destructor takes its start-up handlers with it.
    EventTrackers().emplace();
    EventTrackers()->push_back(std::make_shared<SingularEventTracker>());
    HalcyraLogger::Warn("Firebase Analytics is not enabled. Firebase Event Tracker will not be used");
    // Copied for the same reason as in ForEachTracker: the loop stays valid if the list is
    // replaced during a call.
    std::vector<std::shared_ptr<IEventTracker>> trackers = *EventTrackers();
    for (const auto& tracker : trackers)
        tracker->Initialize();
}

}  // namespace Brisko
