// This project's social SDK: records each call to an EventLog (in memory, and as JSON Lines in
// "social-events.jsonl" under the configured data directory). How initialization ends is set by
// SocialSettings, so a test can make it succeed, fail, throw, or wait until CompleteInit().
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>

#include "platform/eventlog/EventLog.h"
#include "platform/social/SocialSdk.h"

namespace platform::social {

enum class InitOutcome { Succeeds, Fails, Throws, Waits };

struct SocialSettings {
    std::filesystem::path dataDirectory;  // empty: memory only
    InitOutcome initOutcome = InitOutcome::Succeeds;
    bool initiallyInitialized = false;
};

class SocialRecorder final : public SocialSdk {
public:
    static constexpr const char* LOG_FILE_NAME = "social-events.jsonl";

    explicit SocialRecorder(SocialSettings settings = {});

    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void SetDataProcessingOptions(std::vector<std::string> options) override;
    void SetDataProcessingOptions(std::vector<std::string> options, std::int32_t country,
                                  std::int32_t state) override;

    // Ends a waiting initialization. False when none is waiting.
    bool CompleteInit(bool success);

    const EventLog& Log() const { return log_; }
    EventLog& Log() { return log_; }

private:
    EventLog log_;
    InitOutcome outcome_;
    mutable std::mutex mutex_;
    bool initialized_;
    std::function<void()> pending_;
};

}  // namespace platform::social
