// The SDK's check of its own integration: a pure function from what it saw at start-up to one row per
// check, each OK, WARN or FAIL, and for every row that is not OK what to fix. The key rows never hold a
// key's value, only its length; ad unit ids are shown (the debugger lists them too; they are not
// secrets), except when malformed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PreferenceValue.h"
#include "sdk/core/AppSettingsOutcome.h"

namespace Brisko {

enum class SelfCheckState { Ok, Warn, Fail };
std::string_view SelfCheckStateName(SelfCheckState state);  // "OK", "WARN", "FAIL"

struct SelfCheckRow {
    SelfCheckState state = SelfCheckState::Ok;
    std::string check;   // what was checked: "key HALCYRA_MAX_KEY"
    std::string result;  // what was found
    std::string fix;     // what to do; empty when OK
};

// One stored consent value as the Android bridge gave it.
struct ConsentInput {
    std::optional<platform::android::PreferenceValue> value;  // empty: not stored
    std::string error;                                        // the store could not be read
};

// A main-thread item posted at the start of the check.
struct DispatcherInput {
    bool posted = false;                // false: no dispatcher lived to take it
    std::optional<long long> ranAfter;  // frames from the post to its run; empty: not run yet
    long long framesWaited = 0;         // frames since the post when the table was made
};

struct SelfCheckInputs {
    std::string_view maxKey;
    std::string_view singularApiKey;
    std::string_view singularSecretKey;

    bool hasAdSettings = true;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;

    std::optional<AppSettingsOutcome> settingsOutcome;  // empty: no fetch had ended
    double waitedSeconds = 0;                           // for the row when it had not

    bool hasAndroidBridge = true;
    ConsentInput gdprApplies;
    ConsentInput tcString;

    bool hasMediation = true;
    bool hasAttribution = true;
    // Registrations of the revenue forwarding on the interstitial, rewarded and banner notifications.
    std::array<int, 3> revenueHandlers{};

    DispatcherInput dispatcher;
};

// A posted item must run within this many frames: the dispatcher drains once a frame.
inline constexpr long long DISPATCHER_FRAME_LIMIT = 3;

std::vector<SelfCheckRow> RunSelfCheck(const SelfCheckInputs& inputs);

// The rules of each row, also used alone by the tests.
SelfCheckRow CheckMaxKey(std::string_view key);
SelfCheckRow CheckSingularApiKey(std::string_view key);
SelfCheckRow CheckSingularSecretKey(std::string_view key);
std::vector<SelfCheckRow> CheckAdUnits(const SelfCheckInputs& inputs);
SelfCheckRow CheckSettingsServer(const std::optional<AppSettingsOutcome>& outcome, double waitedSeconds);
SelfCheckRow CheckGdprApplies(bool hasBridge, const ConsentInput& input);
SelfCheckRow CheckTcString(bool hasBridge, const ConsentInput& input);
SelfCheckRow CheckRevenueHandler(const SelfCheckInputs& inputs);
SelfCheckRow CheckDispatcher(const DispatcherInput& input);

}  // namespace Brisko
