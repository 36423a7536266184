/// \file
/// A receiver of the game's stage progress and custom events.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/attribution/AttributionSdk.h"

namespace Brisko {

/// In the caller's order.
using EventParameters = platform::attribution::Attributes;
using CustomEventParameters = std::vector<std::pair<std::string, std::string>>;

// What EventTracker needs of a receiver. Default arguments are taken from the static type of the
// call, so an override should repeat the same "Stage" default.
class IEventTracker {
public:
    // Virtual, so that deleting through this interface runs the tracker's own clean-up.
    virtual ~IEventTracker() = default;

    virtual bool IsInitialized() const = 0;
    // May return before the tracker is ready: SingularEventTracker waits for the SDK's start-up,
    // and IsInitialized stays false until then.
    virtual void Initialize() = 0;
    virtual void TryStage(int stageNum, std::string_view stageName = "Stage") = 0;
    virtual void ClearStage(int stageNum, std::string_view stageName = "Stage") = 0;
    virtual void LogCustomEvent(std::string_view eventName,
                                std::optional<CustomEventParameters> parameters = std::nullopt) = 0;
    virtual void LogEvent(std::string_view eventName,
                          std::optional<EventParameters> parameters = std::nullopt) = 0;
};

}  // namespace Brisko
