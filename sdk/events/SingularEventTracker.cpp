/*
 * Writes stage progress and custom events to the attribution SDK and to the log. Initialize either
 * marks the tracker ready or, while the SDK is still starting, registers itself to run again on
 * OnHalcyraInitialized. The event methods check that flag first, apart from the milestones in
 * ClearStage, and LogCustomEvent converts its parameters and goes through LogEvent. The log lines
 * are written even when there is no attribution object to send to.
 */
#include "sdk/events/SingularEventTracker.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

constexpr std::string_view NOT_INITIALIZED = "Event Tracker is NOT initialized!";

// Text for the log only; the SDK gets the typed value. Without the bool branch the stream would
// print 1 or 0.
std::string ValueText(const platform::attribution::AttributeValue& value) {
    std::ostringstream text;
    std::visit(
        [&text](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>)
                text << (v ? "True" : "False");
            else
                text << v;
        },
        value);
    return text.str();
}

// Starts with a line break so that each pair gets its own line: level = 3 gives "level : 3" below
// the message.
std::string ParameterList(const EventParameters& parameters) {
    std::string text = "\n";
    for (const auto& [key, value] : parameters)
        text += key + " : " + ValueText(value) + "\n";
    return text;
}

// The stage name is the attribute's key and the number its value: trying stage 7 sends "Try" with
// Stage = 7.
void SendStageEvent(std::string_view eventName, std::string_view stageName, int stageNum) {
    if (auto attribution = Vendors::Attribution())
        attribution->Event(eventName, {{std::string(stageName), std::int64_t{stageNum}}});
}

}  // namespace

// The handlers capture this, so they must not outlive the tracker.
SingularEventTracker::~SingularEventTracker() {
    for (std::uint64_t id : _startupHandlers)
        Halcyra::OnHalcyraInitialized.Remove(id);
}

void SingularEventTracker::Initialize() {
    if (!Halcyra::isInitialized()) {
        // The handler calls this method again, so isInitialized must already be true when the
        // event fires, or it would only register once more. A second call while waiting adds a
        // second handler; the later one to run then finds the tracker initialized and just logs
        // that.
        _startupHandlers.push_back(Halcyra::OnHalcyraInitialized.Add([this] { Initialize(); }));
        return;
    }
    if (_isInitialized) {
        HalcyraLogger::Info("Event Tracker is already initialized!");
        return;
    }
    HalcyraLogger::Info("Initialize Event Tracker");
    _isInitialized = true;
}

void SingularEventTracker::TryStage(int stageNum, std::string_view stageName) {
    if (!_isInitialized) {
        HalcyraLogger::Info(NOT_INITIALIZED);
        return;
    }
    HalcyraLogger::Info("[Singular Event Tracker] Trying " + std::string(stageName) + " " +
                        std::to_string(stageNum));
    SendStageEvent("Try", stageName, stageNum);
}

void SingularEventTracker::ClearStage(int stageNum, std::string_view stageName) {
    // Comes before the check below, so a milestone is sent even when the tracker is not
    // initialized. The event name ignores stageName. An initialized tracker sends two events for
    // stage 20: "Stage20", then "Clear" with the number.
    if (stageNum == 10 || stageNum == 20 || stageNum == 30)
        if (auto attribution = Vendors::Attribution()) attribution->Event("Stage" + std::to_string(stageNum));
    if (!_isInitialized) {
        HalcyraLogger::Info(NOT_INITIALIZED);
        return;
    }
    HalcyraLogger::Info("[Singular Event Tracker] Cleared " + std::string(stageName) + " " +
                        std::to_string(stageNum));
    SendStageEvent("Clear", stageName, stageNum);
}

void SingularEventTracker::LogCustomEvent(std::string_view eventName,
                                          std::optional<CustomEventParameters> parameters) {
    // Stays empty when there were no parameters, so LogEvent still tells "none given" from an
    // empty list. Values go over as text: "5" is not turned into a number.
    std::optional<EventParameters> converted;
    if (parameters) {
        converted.emplace();
        for (auto& [key, value] : *parameters)
            converted->emplace_back(key, value);
    }
    // LogEvent does the initialized check, so it is not needed here.
    LogEvent(eventName, std::move(converted));
}

void SingularEventTracker::LogEvent(std::string_view eventName, std::optional<EventParameters> parameters) {
    if (!_isInitialized) {
        HalcyraLogger::Info(NOT_INITIALIZED);
        return;
    }
    auto attribution = Vendors::Attribution();
    // An empty list counts as given: it is sent as such and logged as "with parameters".
    if (parameters) {
        if (attribution) attribution->Event(eventName, *parameters);
        HalcyraLogger::Info("[Singular Event Tracker] " + std::string(eventName) +
                            " logged with parameters: " + ParameterList(*parameters));
        return;
    }
    if (attribution) attribution->Event(eventName);
    HalcyraLogger::Info("[Singular Event Tracker] " + std::string(eventName) +
                        " logged without any parameters");
}

}  // namespace Brisko
