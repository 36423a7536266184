// This project's analytics SDK: records each call to an EventLog (in memory, and as JSON Lines in
// "analytics-events.jsonl" under the configured data directory). Nothing is sent anywhere. How the
// tracking-authorization request is answered is set by AnalyticsSettings, so a test can hold the
// answer back and give it with Answer().
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/eventlog/EventLog.h"

namespace platform::analytics {

struct AnalyticsSettings {
    std::filesystem::path dataDirectory;  // empty: memory only
    // The player's answer to the tracking request; none: it waits for Answer().
    std::optional<TrackingAuthorization> trackingAnswer = TrackingAuthorization::Authorized;
};

class AnalyticsRecorder final : public AnalyticsSdk {
public:
    static constexpr const char* LOG_FILE_NAME = "analytics-events.jsonl";

    explicit AnalyticsRecorder(AnalyticsSettings settings = {});

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression) override;

    // Gives a held-back tracking answer. False when no request is waiting.
    bool Answer(TrackingAuthorization answer);

    const EventLog& Log() const { return log_; }
    EventLog& Log() { return log_; }

private:
    EventLog log_;
    std::optional<TrackingAuthorization> trackingAnswer_;
    std::function<void(TrackingAuthorization)> pending_;
    bool initialized_ = false;
};

}  // namespace platform::analytics
