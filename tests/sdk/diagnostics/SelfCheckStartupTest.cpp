// The self-check through the SDK's real start-up (fake clock, scripted mediation stand-in, the real ads
// manager and settings fetch over a scripted HTTP client): logged once, complete, with no key in the log,
// and the same rows on the mediation debugger.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "platform/android/AndroidBridge.h"
#include "platform/http/HttpClient.h"
#include "sdk/core/Keys.h"
#include "sdk/diagnostics/SelfCheckRunner.h"
#include "sdk/diagnostics/SelfCheckTable.h"
#include "tests/sdk/support/SdkWorld.h"

namespace {

using namespace Brisko;
using platform::android::PreferenceValue;
using platform::http::HttpResult;

// Answers every request with `answer` at the next poll, as a real client would.
class ScriptedHttpClient final : public platform::http::HttpClient {
public:
    // Each request gets a copy of this one answer, whatever its address, so a test fixes the
    // outcome of the fetch before the start-up begins.
    explicit ScriptedHttpClient(HttpResult answer) : answer_(std::move(answer)) {}
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void SetTrustedCaFile(std::string) override {}
    // Get only records the address and queues the handler. The caller therefore never sees its
    // answer before Get has returned, and tests can count the requests in urls.
    void Get(std::string url, platform::http::CancellationToken, Handler done) override {
        urls.push_back(std::move(url));
        pending_.push_back(std::move(done));
    }
    void Poll() override {
        // The queue is emptied before any handler runs. A handler that calls Get then adds to the
        // new queue, answered at the next poll, and does not change the one being looped over. A
        // moved-from deque has unspecified contents, hence the clear.
        std::deque<Handler> due = std::move(pending_);
        pending_.clear();
        for (Handler& done : due)
            done(answer_);
    }
    std::vector<std::string> urls;

private:
    HttpResult answer_;
    std::chrono::milliseconds timeout_{100000};
    std::deque<Handler> pending_;
};

class MapAndroidBridge final : public platform::android::AndroidBridge {
public:
    // A key that is not in the map gives an empty lookup without an error text, which the
    // self-check reports as "not stored" and not as an unreadable store.
    platform::android::PreferenceLookup FindDefaultSharedPreference(std::string_view key) const override {
        auto it = values.find(key);
        if (it == values.end()) return {};
        return {it->second, {}};
    }
    std::string DeviceManufacturer() const override { return "Google"; }
    // The std::less<> comparator lets find take a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, PreferenceValue, std::less<>> values;
};

// These ids differ from the packaged ones, so "srv-bn" in a banner row proves that the fetched
// settings were in use when the table was made.
const char* ANSWER = R"({"data": {"maxISAdUI": "srv-is", "maxRVAdUI": "srv-rv", "maxBNAdUI": "srv-bn"}})";

class SelfCheckStartup : public sdk_test::SdkWorld {
protected:
    // The installed HTTP client is kept so that TearDown can restore it. Only IABTCF_gdprApplies
    // is stored; IABTCF_TCString is left out on purpose and accounts for the single WARN row in
    // the tests of a successful fetch.
    void SetUp() override {
        SdkWorld::SetUp();
        previousClient_ = platform::http::InstalledClient();
        engine::Application::SetBundleIdentifier("com.trailtown.game");
        android_->values.emplace("IABTCF_gdprApplies", PreferenceValue(std::int32_t{1}));
    }
    void TearDown() override {
        platform::http::InstallClient(previousClient_);
        SdkWorld::TearDown();
    }
    // Call this before the start-up, so that the settings fetch finds the scripted client
    // installed. http_ keeps the same object for looking at its requests afterwards.
    void Answer(HttpResult answer) {
        http_ = std::make_shared<ScriptedHttpClient>(std::move(answer));
        platform::http::InstallClient(http_);
    }
    // The vendors of SdkWorld plus the Android bridge, and the real ads manager.
    void LaunchWithBridge() {
        // Registration comes first because the first-scene hooks are what starts the SDK, and they
        // need the vendors in place.
        RegisterSdk({mediation_, attribution_, social_, android_});
        engine::Application::RunAfterFirstSceneLoadHooks();
    }
    // Through the delay, the ready notification and the ads manager's creation pauses.
    void StartUp() {
        // Eight steps of 0.25 s give 2 s, enough for the start-up delay to end and the mediation
        // SDK to be initialised once. Ready is then reported from another thread, and 40 more
        // steps, 10 s, leave room for the ads manager and the fetch.
        LaunchWithBridge();
        Step(0.25f, 8);
        ASSERT_EQ(CallCount("InitializeSdk"), 1);
        FireReadyFromBackgroundThread();
        Step(0.25f, 40);
    }
    // Picks the self-check's lines out of everything captured and keeps their order in the log, so
    // a test can compare the whole table at once.
    std::vector<std::string> TableLines() const {
        std::vector<std::string> lines;
        for (const std::string& m : capture_.Messages())
            if (m.find(SELF_CHECK_PREFIX) != std::string::npos) lines.push_back(m);
        return lines;
    }
    // The column title "| CHECK " stands in the header line only, so the number of matches is the
    // number of tables logged.
    int Headers() const {
        int n = 0;
        for (const std::string& line : TableLines())
            n += line.find("| CHECK ") != std::string::npos ? 1 : 0;
        return n;
    }
    // Looks through all captured messages, not just the table, so a key printed by another part of
    // the start-up is caught as well.
    void ExpectNoKeyInTheLog() const {
        for (const std::string& m : capture_.Messages())
            for (std::string_view key :
                 {Keys::HALCYRA_MAX_KEY, Keys::HALCYRA_SINGULAR_API_KEY, Keys::HALCYRA_SINGULAR_SECRET_KEY})
                EXPECT_EQ(m.find(key), std::string::npos) << "a key value in the log";
    }

    std::shared_ptr<MapAndroidBridge> android_ = std::make_shared<MapAndroidBridge>();
    std::shared_ptr<ScriptedHttpClient> http_;
    std::shared_ptr<platform::http::HttpClient> previousClient_;
};

HttpResult Ok(std::string body) {
    HttpResult r;
    r.statusCode = 200;
    r.body = std::move(body);
    return r;
}

TEST_F(SelfCheckStartup, TestModeLogsTheTableOnceWhenTheSettingsFetchHasEnded) {
    scope_.settings->isTestMode = true;
    Answer(Ok(ANSWER));
    StartUp();
    ASSERT_EQ(http_->urls.size(), 1u) << "the real fetch ran";

    // The comparison is exact, including order and padding. Eleven checks follow the header; ten
    // are OK and one is WARN, and the header is logged at the level of the worst row, here WARN.
    const std::vector<std::string> expected = {
        "[HALCYRA][WARN] Self-check STATE | CHECK                           | RESULT | FIX (10 OK, 1 WARN, 0 "
        "FAIL)",
        "[HALCYRA][INFO] Self-check OK    | key HALCYRA_MAX_KEY             | 86 characters, URL-safe base64",
        "[HALCYRA][INFO] Self-check OK    | key HALCYRA_SINGULAR_API_KEY    | 18 characters, name_8hexdigits",
        "[HALCYRA][INFO] Self-check OK    | key HALCYRA_SINGULAR_SECRET_KEY | 32 characters, lower-case hex",
        "[HALCYRA][INFO] Self-check OK    | ad units banner                 | 1 unit: srv-bn",
        "[HALCYRA][INFO] Self-check OK    | ad units interstitial           | 1 unit: srv-is",
        "[HALCYRA][INFO] Self-check OK    | ad units rewarded               | 1 unit: srv-rv",
        "[HALCYRA][INFO] Self-check OK    | settings server                 | reached: 200 OK; its ids are "
        "in use",
        "[HALCYRA][INFO] Self-check OK    | consent IABTCF_gdprApplies      | int 1",
        "[HALCYRA][WARN] Self-check WARN  | consent IABTCF_TCString         | not stored | fix: show the "
        "consent platform's prompt before the SDK starts; it writes IABTCF_TCString (string)",
        "[HALCYRA][INFO] Self-check OK    | revenue handler                 | forwards interstitial, "
        "rewarded and "
        "banner revenue to attribution",
        "[HALCYRA][INFO] Self-check OK    | main-thread dispatcher          | ran a posted item after 1 "
        "frame",
    };
    EXPECT_EQ(TableLines(), expected);

    // 600 steps of 0.25 s are 150 s, which goes past the 120 s deadline. A second table logged by
    // the deadline would show up as a second header.
    Step(0.25f, 600);
    EXPECT_EQ(Headers(), 1) << "logged once per launch";
    ExpectNoKeyInTheLog();

    // The debugger shows the same rows.
    std::vector<std::string> screen;
    for (const auto& line : mediation_->DiagnosticsLines())
        screen.push_back(line.text);
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen[0], "Self-check: 10 OK, 1 WARN, 0 FAIL");
    // The screen breaks long rows. This piece has 50 characters, and adding " in" would make 53,
    // over the debugger's 52, so "in use" falls on the next line.
    EXPECT_NE(std::find(screen.begin(), screen.end(), "OK   settings server: reached: 200 OK; its ids are"),
              screen.end());
    EXPECT_EQ(SelfCheckRunner::LoggedRows().size(), 11u);
}

// The log level filters the table as any SDK line: at Warning, the header and the problems only.
TEST_F(SelfCheckStartup, AtWarningLevelOnlyTheHeaderAndTheProblemsAreWritten) {
    scope_.settings->isTestMode = true;
    scope_.settings->logLevel = LogLevel::Warning;
    Answer(Ok(ANSWER));
    StartUp();
    const std::vector<std::string> lines = TableLines();
    // The ten OK rows are Info lines and drop out. The header stays because it takes the worst
    // row's level, WARN, and the missing consent string is the one problem row.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[HALCYRA][WARN] Self-check STATE", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("[HALCYRA][WARN] Self-check WARN  | consent IABTCF_TCString", 0), 0u)
        << lines[1];
    EXPECT_EQ(SelfCheckRunner::LoggedRows().size(), 11u) << "the debugger still has every row";
}

TEST_F(SelfCheckStartup, AFailedFetchIsReportedWithItsReason) {
    scope_.settings->isTestMode = true;
    HttpResult notFound;
    notFound.statusCode = 404;
    Answer(notFound);
    StartUp();
    // Rows come in a fixed order: 0 to 2 are the keys, 3 to 5 the ad units (banner, interstitial,
    // rewarded), 6 the settings server, 7 and 8 the consent values, 9 the revenue handler and 10
    // the dispatcher.
    const std::vector<SelfCheckRow> rows = SelfCheckRunner::LoggedRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[6].check, "settings server");
    EXPECT_EQ(rows[6].result, "reached, answered 404 NotFound; backup settings used");
    EXPECT_EQ(rows[3].result, "1 unit: " + sdk_test::BN_UNIT) << "the packaged ids stay";
    ASSERT_EQ(Headers(), 1);
    // A failed fetch is a FAIL row, which lifts the header from WARN to ERROR.
    EXPECT_EQ(TableLines()[0].rfind("[HALCYRA][ERROR] Self-check STATE", 0), 0u) << TableLines()[0];
}

TEST_F(SelfCheckStartup, WithoutTheMediationSdksReadyTheTableComesAtTheDeadline) {
    scope_.settings->isTestMode = true;
    Answer(Ok(ANSWER));
    // StartUp is not used here because it would report ready. Without that step the fetch has no
    // outcome, and only the deadline can end the wait.
    LaunchWithBridge();
    Step(0.25f, 8);
    EXPECT_EQ(mediation_->DiagnosticsLines().at(0).text, "Self-check: waiting for the settings fetch");
    const double deadline = SelfCheckRunner::DEADLINE_SECONDS;
    // Stops just short of the deadline. The last step begins below 119.7 s, so the clock ends
    // between 119.7 and 119.95 s. The three steps after the check add 0.75 s and carry it past 120
    // s.
    while (world_.time.realtimeSinceStartup + 0.3 < deadline)
        Step(0.25f);
    EXPECT_TRUE(TableLines().empty()) << "not before the deadline";
    Step(0.25f, 3);
    const std::vector<SelfCheckRow> rows = SelfCheckRunner::LoggedRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[6].state, SelfCheckState::Fail);
    EXPECT_EQ(rows[6].result, "no answer after 120 s");
    EXPECT_EQ(rows[9].state, SelfCheckState::Fail);
    EXPECT_EQ(rows[9].result, "not registered: the start-up has not passed the mediation SDK's ready step");
    // The dispatcher does not depend on the mediation SDK's ready step, so its row is OK even
    // though the settings and revenue rows fail.
    EXPECT_EQ(rows[10].state, SelfCheckState::Ok) << rows[10].result;
    EXPECT_EQ(Headers(), 1);
    ExpectNoKeyInTheLog();
}

// The fetch belongs to the normal start-up and still runs once. Only the self-check depends on
// test mode: even after the deadline there is no table, and the debugger has no line, not even the
// waiting one.
TEST_F(SelfCheckStartup, WithoutTestModeNothingIsChecked) {
    Answer(Ok(ANSWER));
    StartUp();
    Step(0.25f, 600);
    EXPECT_EQ(http_->urls.size(), 1u);
    EXPECT_TRUE(TableLines().empty());
    EXPECT_TRUE(mediation_->DiagnosticsLines().empty());
}

}  // namespace
