/// \file
/// The game's one entry point for stage progress and custom events: forwards every call to each
/// registered tracker, in registration order. Before Initialize there is none and calls do nothing.
/// Static; main thread.
#pragma once

#include <optional>
#include <string_view>

#include "sdk/events/IEventTracker.h"

namespace Brisko {

/// The game's facade for stage progress and custom events, sent to the attribution SDK.
class EventTracker {
public:
    static void TryStage(int stageNum, std::string_view stageName = "Stage");
    static void ClearStage(int stageNum, std::string_view stageName = "Stage");
    [[deprecated("Use LogEvent() instead")]] static void LogCustomEvent(
        std::string_view eventName, std::optional<CustomEventParameters> parameters = std::nullopt);
    static void LogEvent(std::string_view eventName,
                         std::optional<EventParameters> parameters = std::nullopt);

    /// The start-up hook after the first scene has loaded (RegisterSdk installs it); runs Initialize.
    static void AfterSceneLoad();
    /// Registers a fresh attribution tracker; a second run replaces the list.
    static void Initialize();
};

}  // namespace Brisko
