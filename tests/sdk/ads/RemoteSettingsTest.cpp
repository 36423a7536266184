// The remote app-settings fetch through the real HTTP client against the real settings-server.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/ThreadingMode.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/AppSettingsOutcome.h"
#include "sdk/core/HalcyraConstants.h"
#include "sdk/core/NetworkHelper.h"
#include "tests/sdk/support/HttpClientScope.h"
#include "tests/sdk/support/MainThreadLoop.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/SettingsServerProcess.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using namespace Brisko;
using engine::LogType;

// The catalogue SetUp writes to apps.json for the server. One bundle id appears under three
// platforms with different values (srv-, amz-, ios-), so an answer for the wrong platform shows at
// once. The partial app lacks maxBNAdUI, and the limits app mixes a number, a number as text, a
// fraction and a text that is no number.
constexpr const char* APPS = R"({"apps": [
  {"platform": "android", "bundleId": "com.trailtown.game", "data": {
    "maxISAdUI": "srv-is", "maxRVAdUI": "srv-rv", "maxBNAdUI": "srv-bn", "apsAppId": "srv-aps-app",
    "apsISId": "srv-aps-is", "apsRVId": "srv-aps-rv", "apsBNId": "srv-aps-bn", "playOnKey": "srv-playon",
    "storeId": "srv-store", "advertyKey": "srv-adverty"}},
  {"platform": "android", "bundleId": "com.trailtown.partial", "data": {
    "maxISAdUI": "srv-is", "maxRVAdUI": "srv-rv", "apsAppId": "srv-aps-app",
    "apsISId": "srv-aps-is", "apsRVId": "srv-aps-rv", "apsBNId": "srv-aps-bn", "playOnKey": "srv-playon",
    "storeId": "srv-store", "advertyKey": "srv-adverty"}},
  {"platform": "android", "bundleId": "com.trailtown.limits", "data": {
    "maxISAdUI": "srv-is", "interstitialMaxPerSession": 4, "interstitialMaxPerDay": "10",
    "interstitialCooldownAfterRewardedSeconds": 45.5, "interstitialMinCompletedLevel": "level three"}},
  {"platform": "amazon", "bundleId": "com.trailtown.game", "data": {
    "maxISAdUI": "amz-is", "maxRVAdUI": "amz-rv", "maxBNAdUI": "amz-bn", "storeId": "amz-store"}},
  {"platform": "ios", "bundleId": "com.trailtown.game", "data": {
    "maxISAdUI": "ios-is", "maxRVAdUI": "ios-rv", "maxBNAdUI": "ios-bn", "apsAppId": "ios-aps-app",
    "apsISId": "ios-aps-is", "apsRVId": "ios-aps-rv", "apsBNId": "ios-aps-bn", "playOnKey": "ios-playon",
    "storeId": "ios-store", "advertyKey": "ios-adverty"}}
]})";

using Fields = std::map<std::string, std::string>;

// Pairs each text field's name with its member pointer. SetUp, Snapshot and Packaged all walk this
// table, so a field missing here is neither given a packaged value nor compared. The names double
// as the keys the tests use in their expected maps and must match them exactly.
std::vector<std::pair<const char*, std::string AdSettings::*>> TextFields() {
    return {{"AOS_IS_AdUnitID", &AdSettings::AOS_IS_AdUnitID},
            {"AOS_RV_AdUnitID", &AdSettings::AOS_RV_AdUnitID},
            {"AOS_BN_AdUnitID", &AdSettings::AOS_BN_AdUnitID},
            {"AOS_APS_AppID", &AdSettings::AOS_APS_AppID},
            {"AOS_APS_IS_SlotID", &AdSettings::AOS_APS_IS_SlotID},
            {"AOS_APS_RV_SlotID", &AdSettings::AOS_APS_RV_SlotID},
            {"AOS_APS_BN_SlotID", &AdSettings::AOS_APS_BN_SlotID},
            {"AOS_PlayOnApiKey", &AdSettings::AOS_PlayOnApiKey},
            {"AOS_AdvertyApiKey", &AdSettings::AOS_AdvertyApiKey},
            {"iOS_IS_AdUnitID", &AdSettings::iOS_IS_AdUnitID},
            {"iOS_RV_AdUnitID", &AdSettings::iOS_RV_AdUnitID},
            {"iOS_BN_AdUnitID", &AdSettings::iOS_BN_AdUnitID},
            {"iOS_APS_AppID", &AdSettings::iOS_APS_AppID},
            {"iOS_APS_IS_SlotID", &AdSettings::iOS_APS_IS_SlotID},
            {"iOS_APS_RV_SlotID", &AdSettings::iOS_APS_RV_SlotID},
            {"iOS_APS_BN_SlotID", &AdSettings::iOS_APS_BN_SlotID},
            {"iOS_PlayOnApiKey", &AdSettings::iOS_PlayOnApiKey},
            {"iOS_storeID", &AdSettings::iOS_storeID},
            {"iOS_AdvertyApiKey", &AdSettings::iOS_AdvertyApiKey}};
}

// Copies the listed fields into a map, so one comparison covers all 19 and a mismatch prints with
// its field name. The interstitial limits are not in it and need their own checks.
Fields Snapshot(const AdSettings& settings) {
    Fields fields;
    for (const auto& [name, member] : TextFields())
        fields[name] = settings.*member;
    return fields;
}

// Builds the same values SetUp stores, such as "packaged-AOS_IS_AdUnitID". Tests start from this
// map and overwrite only what the answer should change, which also proves that the other fields
// were left alone.
Fields Packaged() {
    Fields fields;
    for (const auto& [name, member] : TextFields())
        fields[name] = std::string("packaged-") + name;
    return fields;
}

// An expected log line; a text ending in '*' matches by prefix.
struct Line {
    LogType type;
    std::string text;
};

// Compares type and text pairwise, so the order of the lines matters as well as their number. The
// size is asserted first because the loop indexes both vectors by the expected count.
void ExpectLines(const std::vector<engine::LogEntry>& actual, const std::vector<Line>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << "first: " << (actual.empty() ? "" : actual[0].message);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << actual[i].message;
        const std::string& text = expected[i].text;
        if (!text.empty() && text.back() == '*') {
            // The star is cut off and rfind is limited to position 0, so it returns 0 for a
            // matching start and npos otherwise. "the answer is not valid JSON (*" thus accepts
            // whatever detail follows the bracket.
            EXPECT_EQ(actual[i].message.rfind(text.substr(0, text.size() - 1), 0), 0u) << actual[i].message;
        } else {
            EXPECT_EQ(actual[i].message, text);
        }
    }
}

// Each test runs in the same order: StartServer or another base address, Begin, Finish, and then
// the checks on settings, log lines and outcome.
class RemoteSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Outcomes are kept behind static calls, so one left by an earlier test could otherwise be
        // read through Latest() as this test's own.
        AppSettingsOutcomes::Clear();
        // Created here and not in a member initializer because Threading() is virtual: while the
        // base fixture is being constructed, a derived suite's override would not be reached yet.
        http_.emplace(Threading());
        for (const auto& [name, member] : TextFields())
            ads().*member = std::string("packaged-") + name;
        appsFile_ = dir_.Write("apps.json", APPS);
        // Bounds a broken test; the time-out cases shorten it further.
        NetworkHelper::SetTimeout(std::chrono::seconds(10));
    }
    // The server address and the time-out are set through static calls and outlast the fixture.
    // GoogleTest runs TearDown after a failed assertion in the test body too, so the next test
    // doesn't inherit them.
    void TearDown() override {
        HalcyraConstants::SetSettingsServerBaseUrl("");
        NetworkHelper::SetTimeout(NetworkHelper::DEFAULT_TIMEOUT);
    }

    AdSettings& ads() { return *scope_.settings->adSettings; }
    // The shared client's mode: the program's, or each of both in the suites that run in both.
    virtual engine::ThreadingMode Threading() const { return engine::ProgramThreadingMode(); }

    // Passes the catalogue first and the case's own switches after it, for example --delay-ms
    // 5000. appsFile_ is read here, so a test with another catalogue has to assign it before this
    // call. The base address is set only once the server has started, since only then is it asked
    // for.
    void StartServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--apps", appsFile_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(server_.Start(args, error)) << error;
        HalcyraConstants::SetSettingsServerBaseUrl(server_.BaseUrl());
    }

    // Starts the fetch and hands over the loop's poster with a callback that counts completions
    // and notes its thread. The callback captures this, so the fixture must still exist when it
    // runs. Nothing is waited for here; Finish does that.
    void Begin(Platform platform, const std::string& bundleId, CancellationToken token = {}) {
        ads().GetAppSettings(platform, bundleId, std::move(token), loop_.Poster(), [this] {
            ++completions_;
            completedOnMainThread_ = std::this_thread::get_id() == mainThread_;
        });
    }

    // Waits (bounded) for the fetch to complete; the SDK's lines written meanwhile are in SdkLines().
    void Finish() {
        // Waits for more than zero completions, not exactly one, so that a callback which ran
        // twice by then ends the wait and is reported by the count check below.
        ASSERT_TRUE(loop_.RunUntil([this] { return completions_ > 0; })) << "the fetch never completed";
        EXPECT_EQ(completions_, 1);
        EXPECT_TRUE(completedOnMainThread_);
    }

    // Keeps only the entries that start with "[HALCYRA]", in the order they were logged, so that
    // lines from elsewhere don't upset ExpectLines' exact count. It covers everything captured
    // since the fixture was built, including earlier fetches of the same test.
    std::vector<engine::LogEntry> SdkLines() const {
        std::vector<engine::LogEntry> lines;
        for (const engine::LogEntry& entry : capture_.Entries())
            if (entry.message.rfind("[HALCYRA]", 0) == 0) lines.push_back(entry);
        return lines;
    }

    // Debug level, because the expected lines include [DEBUG] ones. Members are destroyed in
    // reverse order, so as the first one declared this outlives the client, the loop and the
    // server.
    sdk_test::SettingsScope scope_{LogLevel::Debug};
    // Declared before server_, so the directory object is still there when the server object is
    // destroyed.
    sdk_test::TempDir dir_;
    // Set by SetUp to the written catalogue; a test may point it elsewhere before StartServer.
    std::filesystem::path appsFile_;
    sdk_test::SettingsServerProcess server_;
    sdk_test::MainThreadLoop loop_;
    // Gone before the loop: requests it still holds end by posting to the loop.
    std::optional<sdk_test::HttpClientScope> http_;
    engine::Log::Capture capture_;
    // Has to be put back to 0 before a second Begin in the same test. Otherwise Finish would find
    // its condition already met and return before the new fetch has ended.
    int completions_ = 0;
    bool completedOnMainThread_ = false;
    // Taken while the fixture is constructed, which GoogleTest does on the thread that also runs
    // the test body. The callback compares its own thread with this one.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

struct RequestCase {
    const char* name;
    Platform platform;
    const char* bundleId;
    // Path and query together, as the server reports them, with the encoding still in place.
    const char* expectedTarget;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for the parameter
// instead of dumping the bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds WithParamInterface to the existing fixture. TestWithParam would bring in ::testing::Test a
// second time and make the base ambiguous.
class RemoteSettingsRequest : public RemoteSettings, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RemoteSettingsRequest, AsksForPlatformThenBundleId) {
    StartServer();
    Begin(GetParam().platform, GetParam().bundleId);
    // Compares optionals, so a request that never arrives fails as an empty value and is not
    // dereferenced. Only the target matters here: "B" is not in the catalogue, yet its fetch still
    // has to complete in Finish.
    EXPECT_EQ(server_.NextRequestTarget(), std::optional<std::string>(GetParam().expectedTarget));
    Finish();
}

// In the encoded case & becomes %26, = becomes %3D and # becomes %23. Left raw, the & would begin
// a second platform parameter, and the # would begin a fragment, which is not sent to a server.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSettingsRequest,
    ::testing::Values(RequestCase{"Android", Platform::Android, "B",
                                  "/appInfo/mobileClient?platform=android&bundleId=B"},
                      RequestCase{"Ios", Platform::iOS, "com.trailtown.game",
                                  "/appInfo/mobileClient?platform=ios&bundleId=com.trailtown.game"},
                      RequestCase{"Amazon", Platform::Amazon, "com.trailtown.game",
                                  "/appInfo/mobileClient?platform=amazon&bundleId=com.trailtown.game"},
                      // A bundle id cannot smuggle in parameters or cut the query short.
                      RequestCase{"EncodedBundleId", Platform::Android, "a&platform=ios#x",
                                  "/appInfo/mobileClient?platform=android&bundleId=a%26platform%3Dios%23x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSettings, FullAnswerFillsTheNineAndroidFieldsAndIgnoresStoreId) {
    StartServer();
    Begin(Platform::Android, "com.trailtown.game");
    Finish();
    // The ten iOS entries keep their packaged values, so an Android answer that leaked into them
    // would fail the comparison. The catalogue's "srv-store" must not turn up in any field.
    Fields expected = Packaged();
    expected["AOS_IS_AdUnitID"] = "srv-is";
    expected["AOS_RV_AdUnitID"] = "srv-rv";
    expected["AOS_BN_AdUnitID"] = "srv-bn";
    expected["AOS_APS_AppID"] = "srv-aps-app";
    expected["AOS_APS_IS_SlotID"] = "srv-aps-is";
    expected["AOS_APS_RV_SlotID"] = "srv-aps-rv";
    expected["AOS_APS_BN_SlotID"] = "srv-aps-bn";
    expected["AOS_PlayOnApiKey"] = "srv-playon";
    expected["AOS_AdvertyApiKey"] = "srv-adverty";
    EXPECT_EQ(Snapshot(ads()), expected);
    ExpectLines(SdkLines(),
                {{LogType::Log, "[HALCYRA][DEBUG] App settings for Android downloaded successfully."}});
    // The outcome is recorded apart from the log and returned as an optional, hence the assertion
    // before it is dereferenced.
    const auto outcome = AppSettingsOutcomes::Latest();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, AppSettingsResult::Fetched);
    EXPECT_EQ(outcome->statusCode, 200);
    EXPECT_FALSE(outcome->backupUsed());
}

// An answer replaces the whole set of the platform's ids. The partial app has no maxBNAdUI, so
// "packaged-AOS_BN_AdUnitID" gives way to an empty text instead of surviving beside the new
// interstitial id, and hasBanner() turns false with it.
TEST_F(RemoteSettings, MissingMemberEmptiesItsField) {
    StartServer();
    Begin(Platform::Android, "com.trailtown.partial");
    Finish();
    EXPECT_EQ(ads().AOS_BN_AdUnitID, "");
    EXPECT_FALSE(ads().hasBanner());
    EXPECT_EQ(ads().AOS_IS_AdUnitID, "srv-is");
}

struct LimitsCase {
    const char* name;
    Platform platform;
    const char* bundleId;
    // The values expected after the fetch; 0 means the limit is off.
    std::int32_t perSession, perDay;
    float cooldown;
    std::int32_t minLevel;
};

void PrintTo(const LimitsCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteLimits : public RemoteSettings, public ::testing::WithParamInterface<LimitsCase> {};

// Packaged limits are replaced by the answer's, an answer without them switches them off, and a bad
// one is off alone; Amazon keeps what it had, as for the ids.
TEST_P(RemoteLimits, AreCopiedLikeTheIds) {
    const LimitsCase& c = GetParam();
    // Four different values, none of them 0, so a limit that was kept, switched off or copied into
    // the wrong field can be told apart. Amazon must still show 1, 2, 3 and 4 afterwards.
    ads().interstitialMaxPerSession = 1;
    ads().interstitialMaxPerDay = 2;
    ads().interstitialCooldownAfterRewardedSeconds = 3;
    ads().interstitialMinCompletedLevel = 4;
    StartServer();
    Begin(c.platform, c.bundleId);
    Finish();
    EXPECT_EQ(ads().interstitialMaxPerSession, c.perSession);
    EXPECT_EQ(ads().interstitialMaxPerDay, c.perDay);
    EXPECT_FLOAT_EQ(ads().interstitialCooldownAfterRewardedSeconds, c.cooldown);
    EXPECT_EQ(ads().interstitialMinCompletedLevel, c.minLevel);
}

// For the app with limits, 4 is taken as it is, the text "10" becomes 10, 45.5 stays fractional,
// and "level three" becomes 0 in place of the 4 set before. The second and third cases get answers
// without limits, so all four values drop to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteLimits,
    ::testing::Values(LimitsCase{"AppWithLimits", Platform::Android, "com.trailtown.limits", 4, 10, 45.5f, 0},
                      LimitsCase{"AppWithout", Platform::Android, "com.trailtown.game", 0, 0, 0, 0},
                      LimitsCase{"IosWithout", Platform::iOS, "com.trailtown.game", 0, 0, 0, 0},
                      LimitsCase{"Amazon", Platform::Amazon, "com.trailtown.game", 1, 2, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The success line comes first because it reports the HTTP answer, and the members are decoded
// after that. One unusable limit costs a warning but not the ids sent with it.
TEST_F(RemoteSettings, ABadLimitIsLoggedByNameAndTheRestOfTheAnswerIsUsed) {
    StartServer();
    Begin(Platform::Android, "com.trailtown.limits");
    Finish();
    EXPECT_EQ(ads().AOS_IS_AdUnitID, "srv-is");
    ExpectLines(SdkLines(),
                {{LogType::Log, "[HALCYRA][DEBUG] App settings for Android downloaded successfully."},
                 {LogType::Warning,
                  "[HALCYRA][WARN] Ignoring the app setting "
                  "data.interstitialMinCompletedLevel: not a number; that limit is off."}});
}

// The development catalogue's example app carries every limit, its default app none.
TEST_F(RemoteSettings, TheRepositorysExampleAppHasLimitsAndItsDefaultAppNone) {
    // Replaces the path SetUp chose, so the catalogue written from APPS goes unused in this test.
    appsFile_ =
        std::filesystem::path(TRAILTOWN_CONTENT_DIR) / ".." / "tools" / "settings-server" / "apps.json";
    StartServer();
    Begin(Platform::Android, "com.trailtown.game.limits");
    Finish();
    EXPECT_EQ(ads().interstitialMaxPerSession, 3);
    EXPECT_EQ(ads().interstitialMaxPerDay, 8);
    EXPECT_FLOAT_EQ(ads().interstitialCooldownAfterRewardedSeconds, 60);
    EXPECT_EQ(ads().interstitialMinCompletedLevel, 12);
    EXPECT_EQ(ads().AOS_IS_AdUnitID, "fake-remote-aos-interstitial-0002");

    // The second fetch writes into the same settings object, so the zeros below prove that 3, 8,
    // 60 and 12 from the first were switched off and not merely never set.
    completions_ = 0;
    Begin(Platform::Android, "com.trailtown.game");
    Finish();
    EXPECT_EQ(ads().interstitialMaxPerSession, 0);
    EXPECT_EQ(ads().interstitialMaxPerDay, 0);
    EXPECT_FLOAT_EQ(ads().interstitialCooldownAfterRewardedSeconds, 0);
    EXPECT_EQ(ads().interstitialMinCompletedLevel, 0);
    // SdkLines() spans both fetches here, so a warning from either one fails the test.
    for (const engine::LogEntry& line : SdkLines())
        EXPECT_NE(line.type, LogType::Warning) << line.message;
}

// The catalogue does hold amz- values for this app and the fetch is logged as a success. Even so,
// all 19 text fields must keep their packaged values.
TEST_F(RemoteSettings, AmazonAnswerChangesNothing) {
    StartServer();
    Begin(Platform::Amazon, "com.trailtown.game");
    Finish();
    EXPECT_EQ(Snapshot(ads()), Packaged());
    ExpectLines(SdkLines(),
                {{LogType::Log, "[HALCYRA][DEBUG] App settings for Amazon downloaded successfully."}});
}

TEST_F(RemoteSettings, IosAnswerFillsOnlyTheIosFieldsIncludingTheStoreId) {
    StartServer();
    Begin(Platform::iOS, "com.trailtown.game");
    Finish();
    // The nine Android entries stay packaged throughout. Unlike on Android, the storeId member has
    // a field to go to, iOS_storeID, so all ten iOS entries change.
    Fields expected = Packaged();
    for (const char* suffix : {"IS_AdUnitID", "RV_AdUnitID", "BN_AdUnitID", "APS_AppID", "APS_IS_SlotID",
                               "APS_RV_SlotID", "APS_BN_SlotID", "PlayOnApiKey", "storeID", "AdvertyApiKey"})
        expected[std::string("iOS_") + suffix] = "";
    expected["iOS_IS_AdUnitID"] = "ios-is";
    expected["iOS_RV_AdUnitID"] = "ios-rv";
    expected["iOS_BN_AdUnitID"] = "ios-bn";
    expected["iOS_APS_AppID"] = "ios-aps-app";
    expected["iOS_APS_IS_SlotID"] = "ios-aps-is";
    expected["iOS_APS_RV_SlotID"] = "ios-aps-rv";
    expected["iOS_APS_BN_SlotID"] = "ios-aps-bn";
    expected["iOS_PlayOnApiKey"] = "ios-playon";
    expected["iOS_storeID"] = "ios-store";
    expected["iOS_AdvertyApiKey"] = "ios-adverty";
    EXPECT_EQ(Snapshot(ads()), expected);
}

// Where the base address points. Only Server starts a process; the other three just set an address
// that cannot give an answer.
enum class Endpoint { Server, Refused, NotAnAddress, FtpAddress };
// When the token is cancelled: before Begin receives it, or after the server has seen the request.
enum class Cancel { No, BeforeSending, WhileWaiting };

struct FailureCase {
    const char* name;
    Endpoint endpoint;
    // Extra switches for StartServer, used only with Endpoint::Server.
    std::vector<std::string> serverArgs;
    Platform platform;
    const char* bundleId;
    int timeoutMs;  // 0: the fixture's
    Cancel cancel;
    // Every SDK line of the fetch, in order and from first to last, because ExpectLines also
    // compares the count.
    std::vector<Line> expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// What the outcome of each case says for the self-check.
AppSettingsResult ExpectedResult(std::string_view name) {
    // Keyed by FailureCase::name, without the mode suffix of the full test name. The views point
    // at string literals, so they stay valid as long as the static map.
    static const std::map<std::string_view, AppSettingsResult> RESULTS = {
        {"NotFound", AppSettingsResult::HttpStatus},
        {"ServerError", AppSettingsResult::HttpStatus},
        {"AmazonServerError", AppSettingsResult::HttpStatus},
        {"UnnamedStatus", AppSettingsResult::HttpStatus},
        {"ConnectionRefused", AppSettingsResult::Transport},
        {"TimeOut", AppSettingsResult::Timeout},
        {"CancelledWhileWaiting", AppSettingsResult::Cancelled},
        {"CancelledBeforeSending", AppSettingsResult::Cancelled},
        {"InvalidJson", AppSettingsResult::InvalidJson},
        {"EmptyBody", AppSettingsResult::InvalidJson},
        {"MissingData", AppSettingsResult::NoData},
        {"NotAnAddress", AppSettingsResult::BadAddress},
        {"OnlyHttpIsSpoken", AppSettingsResult::Transport},
    };
    // A name without an entry gives Failed, so a new case normally needs a row here as well as in
    // the suite below.
    auto it = RESULTS.find(name);
    return it == RESULTS.end() ? AppSettingsResult::Failed : it->second;
}

// Every case with the HTTP client threaded and polled.
class RemoteSettingsFailure
    : public RemoteSettings,
      public ::testing::WithParamInterface<std::tuple<FailureCase, engine::ThreadingMode>> {
protected:
    // SetUp calls this virtually, so the client is created in the mode of the current parameter
    // pair.
    engine::ThreadingMode Threading() const override { return std::get<1>(GetParam()); }
};

// However the fetch fails, the same must hold afterwards: one completion on the main thread,
// untouched packaged values, the exact log lines and an outcome that reports the backup.
TEST_P(RemoteSettingsFailure, EndsInTheBackupPathWithThePackagedValues) {
    const FailureCase& c = std::get<0>(GetParam());
    switch (c.endpoint) {
        case Endpoint::Server:
            StartServer(c.serverArgs);
            break;
        case Endpoint::Refused:
            // No server is started, and the port is one picked as unused, so the connection is
            // refused.
            HalcyraConstants::SetSettingsServerBaseUrl("http://127.0.0.1:" +
                                                       std::to_string(sdk_test::UnusedLoopbackPort()));
            break;
        case Endpoint::NotAnAddress:
            // Has no scheme and contains a space, so it is rejected as an address before any
            // transfer: the result is BadAddress and not Transport.
            HalcyraConstants::SetSettingsServerBaseUrl("settings server");
            break;
        case Endpoint::FtpAddress:
            // A well-formed absolute URI, so it passes the address check and fails only in the
            // client, as Transport with "Unsupported protocol".
            HalcyraConstants::SetSettingsServerBaseUrl("ftp://127.0.0.1:21");
            break;
    }
    // With 0 the fixture's 10 seconds stay in force. The time-out case uses 300 ms against a
    // server delay of 5000 ms, so the client gives up well before an answer can come.
    if (c.timeoutMs > 0) NetworkHelper::SetTimeout(std::chrono::milliseconds(c.timeoutMs));
    CancellationTokenSource source;
    // The token is already cancelled when Begin gets it. The fetch must still complete through the
    // callback, or Finish would fail.
    if (c.cancel == Cancel::BeforeSending) source.Cancel();

    Begin(c.platform, c.bundleId, source.Token());
    if (c.cancel == Cancel::WhileWaiting) {
        // Frames go on meanwhile: a polled client sends only when polled.
        std::optional<std::string> target;
        // Each pass waits at most 20 ms for the target and then hands control back to the loop.
        // The first target found is kept, so the server is not asked again.
        ASSERT_TRUE(loop_.RunUntil([&] {
            if (!target) target = server_.NextRequestTarget(std::chrono::milliseconds(20));
            return target.has_value();
        })) << "the request never reached the server";
        // Cancelled only once the request is known to have arrived. The server's delay of 5000 ms
        // leaves time for this before an answer.
        source.Cancel();
    }
    Finish();
    EXPECT_EQ(Snapshot(ads()), Packaged());
    ExpectLines(SdkLines(), c.expected);
    // The self-check reads why from the outcome, not from the log.
    const auto outcome = AppSettingsOutcomes::Latest();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(static_cast<int>(outcome->result), static_cast<int>(ExpectedResult(c.name)))
        << outcome->message;
    EXPECT_EQ(outcome->platform, c.platform);
    EXPECT_TRUE(outcome->backupUsed());
}

// Closes the list of each Android case. The Amazon case spells out its own line because the
// platform name is part of the text.
const Line BACKUP{LogType::Warning, "[HALCYRA][WARN] Using backup app settings for Android."};
// Expected before the error where the HTTP exchange succeeded but the body was unusable: invalid
// JSON, an empty body or no data record.
const Line DOWNLOADED{LogType::Log, "[HALCYRA][DEBUG] App settings for Android downloaded successfully."};

// For an HTTP status the reason already contains the whole sentence, so the line reads "Failed to
// get app settings for Android: Failed to get app settings for Android: NotFound". A star at the
// end of the reason stays last and keeps its meaning as a prefix match.
Line Failed(const std::string& reason) {
    return {LogType::Error, "[HALCYRA][ERROR] Failed to get app settings for Android: " + reason};
}

const std::vector<std::string> NO_ARGS;

// Combine runs 13 cases in both modes, 26 tests in all. An HTTP error status logs a warning and
// then an error, while a transport failure, time-out or cancellation logs only the error. Status
// 500 is shown by name as InternalServerError; 599 has none, so the number itself is printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSettingsFailure,
    ::testing::Combine(
        ::testing::Values(
            FailureCase{
                "NotFound",
                Endpoint::Server,
                NO_ARGS,
                Platform::Android,
                "com.unknown.app",
                0,
                Cancel::No,
                {{LogType::Warning, "[HALCYRA][WARN] Failed to get app settings for Android: NotFound"},
                 Failed("Failed to get app settings for Android: NotFound"),
                 BACKUP}},
            FailureCase{"ServerError",
                        Endpoint::Server,
                        {"--status", "500"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {{LogType::Warning,
                          "[HALCYRA][WARN] Failed to get app settings for Android: InternalServerError"},
                         Failed("Failed to get app settings for Android: InternalServerError"),
                         BACKUP}},
            FailureCase{"AmazonServerError",
                        Endpoint::Server,
                        {"--status", "503"},
                        Platform::Amazon,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {{LogType::Warning,
                          "[HALCYRA][WARN] Failed to get app settings for Amazon: ServiceUnavailable"},
                         {LogType::Error,
                          "[HALCYRA][ERROR] Failed to get app settings for Amazon: Failed to get app "
                          "settings for Amazon: ServiceUnavailable"},
                         {LogType::Warning, "[HALCYRA][WARN] Using backup app settings for Amazon."}}},
            FailureCase{"UnnamedStatus",
                        Endpoint::Server,
                        {"--status", "599"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {{LogType::Warning, "[HALCYRA][WARN] Failed to get app settings for Android: 599"},
                         Failed("Failed to get app settings for Android: 599"),
                         BACKUP}},
            FailureCase{"ConnectionRefused",
                        Endpoint::Refused,
                        NO_ARGS,
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {Failed("Couldn't connect to server"), BACKUP}},
            FailureCase{"TimeOut",
                        Endpoint::Server,
                        {"--delay-ms", "5000"},
                        Platform::Android,
                        "com.trailtown.game",
                        300,
                        Cancel::No,
                        {Failed("the request timed out after 300 ms"), BACKUP}},
            FailureCase{"CancelledWhileWaiting",
                        Endpoint::Server,
                        {"--delay-ms", "5000"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::WhileWaiting,
                        {Failed("the request was cancelled"), BACKUP}},
            FailureCase{"CancelledBeforeSending",
                        Endpoint::Server,
                        NO_ARGS,
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::BeforeSending,
                        {Failed("the request was cancelled"), BACKUP}},
            FailureCase{"InvalidJson",
                        Endpoint::Server,
                        {"--broken-body", "invalid-json"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {DOWNLOADED, Failed("the answer is not valid JSON (*"), BACKUP}},
            FailureCase{"EmptyBody",
                        Endpoint::Server,
                        {"--broken-body", "empty"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {DOWNLOADED, Failed("the answer is not valid JSON (*"), BACKUP}},
            FailureCase{"MissingData",
                        Endpoint::Server,
                        {"--broken-body", "no-data"},
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {DOWNLOADED, Failed("the answer has no data record"), BACKUP}},
            FailureCase{"NotAnAddress",
                        Endpoint::NotAnAddress,
                        NO_ARGS,
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {Failed("the settings server address is not a valid absolute URI"), BACKUP}},
            FailureCase{"OnlyHttpIsSpoken",
                        Endpoint::FtpAddress,
                        NO_ARGS,
                        Platform::Android,
                        "com.trailtown.game",
                        0,
                        Cancel::No,
                        {Failed("Unsupported protocol"), BACKUP}}),
        ::testing::Values(engine::ThreadingMode::Threaded, engine::ThreadingMode::Polled)),
    [](const auto& info) {
        // The mode has to be part of the name because each case occurs once per mode and
        // GoogleTest requires unique names within a suite.
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(engine::ThreadingModeName(std::get<1>(info.param)));
    });

}  // namespace
