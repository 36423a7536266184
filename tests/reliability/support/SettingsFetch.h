// One app-settings fetch through the real SDK and the real HTTP client, against a server a test runs:
// the packaged values the fetch starts from, and the SDK log lines it must leave.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ThreadingMode.h"
#include "sdk/ads/AdSettings.h"
#include "tests/sdk/support/HttpClientScope.h"
#include "tests/sdk/support/MainThreadLoop.h"
#include "tests/sdk/support/SettingsScope.h"

namespace reliability_test {

struct Line {
    engine::LogType type;
    std::string text;  // a text ending in '*' matches by prefix
};

// Both modes of the HTTP client, for a suite's cases to run in each: Combine(Values(cases...), BothModes()).
inline auto BothModes() {
    return ::testing::Values(engine::ThreadingMode::Threaded, engine::ThreadingMode::Polled);
}
// "<case name>_<mode>" for a suite of (case, mode) whose cases have a `name`.
template <class Case>
std::string CaseAndMode(const ::testing::TestParamInfo<std::tuple<Case, engine::ThreadingMode>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           std::string(engine::ThreadingModeName(std::get<1>(info.param)));
}

extern const Line BACKUP;
extern const Line DOWNLOADED;
Line Failed(const std::string& reason);

class SettingsFetch : public ::testing::Test {
public:
    static constexpr int TIMEOUT_MS = 400;

protected:
    // Every field starts as "packaged-<field>"; the client, threaded or polled as Threading() says, has
    // the time-out TIMEOUT_MS.
    void SetUp() override;
    virtual engine::ThreadingMode Threading() const { return engine::ProgramThreadingMode(); }
    void TearDown() override;

    Brisko::AdSettings& ads() { return *scope_.settings->adSettings; }

    // Runs one fetch against the server at `baseUrl`; returns how long it took.
    std::chrono::milliseconds Fetch(const std::string& baseUrl);
    void ExpectPackaged();
    // The SDK's lines, in order.
    void ExpectLines(const std::vector<Line>& expected);

    int completions_ = 0;
    bool onMainThread_ = false;

private:
    sdk_test::SettingsScope scope_{Brisko::LogLevel::Debug};
    sdk_test::MainThreadLoop loop_;
    // Gone before the loop: requests it still holds end by posting to the loop.
    std::optional<sdk_test::HttpClientScope> http_;
    engine::Log::Capture capture_;
};

}  // namespace reliability_test
