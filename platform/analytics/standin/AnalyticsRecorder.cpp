/*
 * Writes each SDK call to the event log and keeps two pieces of state between calls: whether
 * initialization has been requested, and a tracking listener still waiting for its answer. The
 * configured answer decides the path of a tracking request: with one, the listener runs before the
 * request returns; without one, it is parked until Answer() runs it. There is no locking, so
 * callers stay on one thread.
 */
#include "platform/analytics/standin/AnalyticsRecorder.h"

#include <string>
#include <utility>

namespace platform::analytics {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

const char* TrackingAuthorizationName(TrackingAuthorization answer) {
    switch (answer) {
        case TrackingAuthorization::NotDetermined:
            return "NotDetermined";
        case TrackingAuthorization::Restricted:
            return "Restricted";
        case TrackingAuthorization::Denied:
            return "Denied";
        case TrackingAuthorization::Authorized:
            return "Authorized";
    }
    return "Unknown";
}

AnalyticsRecorder::AnalyticsRecorder(AnalyticsSettings settings) : trackingAnswer_(settings.trackingAnswer) {
    if (!settings.dataDirectory.empty()) log_.OpenFile(settings.dataDirectory / LOG_FILE_NAME);
}

// The game asks again at every scene start; only the first request starts a session.
void AnalyticsRecorder::Initialize() {
    // Logged before the flag is set, so the first call records first = true and every later one
    // false.
    log_.Append({"init", "", {{"first", !initialized_}}});
    initialized_ = true;
}

void AnalyticsRecorder::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) {
    log_.Append({"trackingRequest", "", {}});
    if (!trackingAnswer_) {
        pending_ = std::move(listener);
        return;
    }
    // The answer is logged before the listener runs, so whatever the listener logs comes after it.
    log_.Append({"trackingAnswer", TrackingAuthorizationName(*trackingAnswer_), {}});
    if (listener) listener(*trackingAnswer_);
}

bool AnalyticsRecorder::Answer(TrackingAuthorization answer) {
    // Emptying pending_ before the call lets the listener make a new request from inside its
    // callback without that one being wiped afterwards. A parked null listener counts as no
    // request.
    std::function<void(TrackingAuthorization)> listener = std::exchange(pending_, nullptr);
    if (!listener) return false;
    log_.Append({"trackingAnswer", TrackingAuthorizationName(answer), {}});
    listener(answer);
    return true;
}

void AnalyticsRecorder::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    // A dropped event still leaves an entry, under its own name, so a log shows progression calls
    // that came before Initialize.
    log_.Append({initialized_ ? "progression" : "progressionDropped",
                 std::string(progression),
                 {{"status", std::string(ProgressionStatusName(status))}}});
}

}  // namespace platform::analytics
