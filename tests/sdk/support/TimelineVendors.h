// Attribution and social SDKs that forward to the recording stand-ins and also write each call as a
// plain log line ("attribution:...", "social:..."), so one log capture shows the order of everything.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/social/standin/SocialRecorder.h"

namespace sdk_test {

// Logged text must start with a prefix such as "attribution:" or "social:" for SdkWorld::Timeline
// to pick it out.
inline void Mark(const std::string& what) {
    engine::Log::Info(what);
}

// Only Initialize and the ad network registration leave a mark in the log; revenue, events and
// user ids reach the recorder alone. A mark is written before the call is forwarded, so it
// precedes whatever the recorder does in response.
class TimelineAttribution final : public platform::attribution::AttributionSdk {
public:
    explicit TimelineAttribution(platform::attribution::AttributionSettings settings = {})
        : recorder(settings) {}
    platform::attribution::AttributionHost* Host() const override { return recorder.Host(); }
    void SetHost(platform::attribution::AttributionHost* host) override { recorder.SetHost(host); }
    void Initialize(std::string_view apiKey, std::string_view secret) override {
        Mark("attribution:Initialize");
        recorder.Initialize(apiKey, secret);
    }
    bool IsInitialized() const override { return recorder.IsInitialized(); }
    void RegisterAppForAdNetworkAttribution() override {
        Mark("attribution:RegisterApp");
        // Lets a test act in the middle of registration, after the mark but before the recorder
        // hears of it. The check matters because calling an empty std::function throws.
        if (onRegister) onRegister();
        recorder.RegisterAppForAdNetworkAttribution();
    }
    void AdRevenue(const platform::attribution::AdRevenueRecord& r) override { recorder.AdRevenue(r); }
    void Event(std::string_view name) override { recorder.Event(name); }
    void Event(std::string_view name, const platform::attribution::Attributes& a) override {
        recorder.Event(name, a);
    }
    void SetCustomUserId(std::string_view id) override { recorder.SetCustomUserId(id); }

    platform::attribution::AttributionRecorder recorder;
    std::function<void()> onRegister;
};

// Init and ActivateApp are marked in the log. The data processing calls are not; for them the
// calling thread is noted instead.
class TimelineSocial final : public platform::social::SocialSdk {
public:
    explicit TimelineSocial(platform::social::SocialSettings settings = {}) : recorder(settings) {}
    bool IsInitialized() const override { return recorder.IsInitialized(); }
    void Init(std::function<void()> onInitComplete) override {
        // Marked first, so that anything onInitComplete logs comes after it, even if the recorder
        // runs the callback at once.
        Mark("social:Init");
        recorder.Init(std::move(onInitComplete));
    }
    void ActivateApp() override {
        Mark("social:ActivateApp");
        recorder.ActivateApp();
    }
    void SetDataProcessingOptions(std::vector<std::string> options) override {
        // Both overloads store into the same field, so it holds the thread of the latest call to
        // either.
        optionsThread = std::this_thread::get_id();
        recorder.SetDataProcessingOptions(std::move(options));
    }
    void SetDataProcessingOptions(std::vector<std::string> options, std::int32_t country,
                                  std::int32_t state) override {
        optionsThread = std::this_thread::get_id();
        recorder.SetDataProcessingOptions(std::move(options), country, state);
    }

    platform::social::SocialRecorder recorder;
    // Until options are set this is the default id, which equals that of no running thread.
    std::thread::id optionsThread;
};

}  // namespace sdk_test
