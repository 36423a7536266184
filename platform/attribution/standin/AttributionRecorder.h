// This project's attribution SDK: records each call to an EventLog (in memory, and as JSON Lines in
// "attribution-events.jsonl" under the configured data directory). Nothing is sent anywhere.
// The API key and secret are kept in memory only: the log records that initialization happened,
// never the credentials.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Ref.h"
#include "platform/attribution/AttributionHost.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/eventlog/EventLog.h"

namespace platform::attribution {

struct AttributionSettings {
    std::filesystem::path dataDirectory;  // empty: memory only
};

class AttributionRecorder final : public AttributionSdk {
public:
    static constexpr const char* LOG_FILE_NAME = "attribution-events.jsonl";

    explicit AttributionRecorder(AttributionSettings settings = {});

    AttributionHost* Host() const override;
    void SetHost(AttributionHost* host) override;
    void Initialize(std::string_view apiKey, std::string_view secret) override;
    bool IsInitialized() const override;
    void RegisterAppForAdNetworkAttribution() override;
    void AdRevenue(const AdRevenueRecord& record) override;
    void Event(std::string_view name) override;
    void Event(std::string_view name, const Attributes& attributes) override;
    void SetCustomUserId(std::string_view userId) override;

    const EventLog& Log() const { return log_; }
    EventLog& Log() { return log_; }
    bool CredentialsMatch(std::string_view apiKey, std::string_view secret) const;

private:
    EventLog log_;
    engine::Ref<AttributionHost> host_;
    std::string apiKey_;
    std::string secret_;
    bool initialized_ = false;
};

}  // namespace platform::attribution
