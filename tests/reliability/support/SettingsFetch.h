// One app-settings fetch through the real SDK and the real HTTP client, against a server a test runs:
// the packaged values the fetch starts from, and the SDK log lines it must leave.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/ads/AdSettings.h"
#include "tests/sdk/support/MainThreadLoop.h"
#include "tests/sdk/support/SettingsScope.h"

namespace reliability_test {

struct Line {
    engine::LogType type;
    std::string text;  // a text ending in '*' matches by prefix
};

extern const Line BACKUP;
extern const Line DOWNLOADED;
Line Failed(const std::string& reason);

class SettingsFetch : public ::testing::Test {
public:
    static constexpr int TIMEOUT_MS = 400;

protected:
    // Every field starts as "packaged-<field>"; the client's time-out is TIMEOUT_MS.
    void SetUp() override;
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
    engine::Log::Capture capture_;
};

}  // namespace reliability_test
