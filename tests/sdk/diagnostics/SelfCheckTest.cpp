// The self-check's rules, one row at a time, from a table of what the SDK may find at start-up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/diagnostics/SelfCheck.h"
#include "sdk/diagnostics/SelfCheckTable.h"

namespace {

using namespace Brisko;
using platform::android::InvalidPreference;
using platform::android::PreferenceValue;
using platform::android::StringSet;

// 80 letters and a tail of 6 make 86. The tail holds "-" and "_", the two characters in which
// URL-safe base64 differs from the standard alphabet.
const std::string MAX_KEY = std::string(80, 'a') + "Z9-_Q0";  // 86
// Nine lower-case letters, an underscore at position 10 and eight hex digits: the name_8hexdigits
// shape that the check asks for.
const std::string API_KEY = "fakedevco_00000000";             // 18, the build's fake default
const std::string SECRET_KEY = "deadbeefdeadbeefdeadbeefdeadbeef";

// A start-up in which all eleven rows are OK. Each test changes only what it is about, so any
// other state in its result comes from that change. A new input that can fail needs a good value
// here too.
SelfCheckInputs Good() {
    SelfCheckInputs in;
    in.maxKey = MAX_KEY;
    in.singularApiKey = API_KEY;
    in.singularSecretKey = SECRET_KEY;
    in.interstitialAdUnitId = "is-unit-1";
    in.rewardedAdUnitId = "rv-unit-1";
    in.bannerAdUnitId = "bn-unit-1";
    // The platform matters as well as the result: with Amazon the same successful fetch leaves the
    // packaged ids in use and the row reads differently.
    in.settingsOutcome = AppSettingsOutcome{AppSettingsResult::Fetched, Platform::Android, 200, ""};
    in.gdprApplies.value = PreferenceValue(std::int32_t{1});
    in.tcString.value = PreferenceValue(std::string("CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA"));
    // One registration per ad format, with the banner's count last. Any count other than 1 makes
    // the revenue row fail.
    in.revenueHandlers = {1, 1, 1};
    // A dispatcher exists, a posted item ran after 1 frame, and 5 frames have passed since it was
    // posted.
    in.dispatcher = {true, 1, 5};
    return in;
}

// Takes the platform last, unlike AppSettingsOutcome itself, so that most cases can leave it at
// Android and give only the result, status and message.
AppSettingsOutcome Outcome(AppSettingsResult result, long status = 0, std::string message = {},
                           Platform platform = Platform::Android) {
    return {result, platform, status, std::move(message)};
}

// The row is held as a function, so the check runs inside the test body and not while the table of
// cases is being built. State is compared exactly, but result and fix need only contain the given
// text.
struct RowCase {
    const char* name;
    std::function<SelfCheckRow()> row;
    SelfCheckState state;
    std::string result;  // a part of the row's result
    std::string fix;     // a part of its fix; empty: the row has none
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes, since the struct holds a std::function.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class SelfCheckRule : public ::testing::TestWithParam<RowCase> {};

TEST_P(SelfCheckRule, GivesItsStateAndSaysWhatToFix) {
    const RowCase& c = GetParam();
    const SelfCheckRow row = c.row();
    // Comparing the names and not the enum values makes a failure readable, and the row's result
    // is added to explain it.
    EXPECT_EQ(SelfCheckStateName(row.state), SelfCheckStateName(c.state)) << row.result;
    EXPECT_NE(row.result.find(c.result), std::string::npos) << row.result;
    // An empty expectation needs its own branch: searching for an empty string always succeeds, so
    // the search below would accept an unwanted fix text.
    if (c.fix.empty()) {
        EXPECT_TRUE(row.fix.empty()) << row.fix;
    } else {
        EXPECT_NE(row.fix.find(c.fix), std::string::npos) << row.fix;
    }
}

// Builds a fresh good input on each call and applies one change to it, so cases cannot affect each
// other.
SelfCheckInputs With(std::function<void(SelfCheckInputs&)> change) {
    SelfCheckInputs in = Good();
    change(in);
    return in;
}

// The row of one ad format out of CheckAdUnits (banner, interstitial, rewarded).
std::function<SelfCheckRow()> Units(int index, std::function<void(SelfCheckInputs&)> change) {
    // index and change are captured by value because the returned function runs long after Units
    // has returned. All three ad unit rows are computed each time, since one format's row can
    // depend on another's id, and then one is picked.
    return [index, change] { return CheckAdUnits(With(change))[static_cast<std::size_t>(index)]; };
}

std::function<SelfCheckRow()> Settings(std::optional<AppSettingsOutcome> outcome) {
    // The waiting time matters to the case without an outcome: 120.4 seconds must be shown as "no
    // answer after 120 s", without the fraction.
    return [outcome] { return CheckSettingsServer(outcome, 120.4); };
}

// Gives the three things the consent check tells apart: the stored value, an error from reading
// the store, and whether there is a bridge at all. An empty value with no error means the key is
// simply not stored.
std::function<SelfCheckRow()> Gdpr(std::optional<PreferenceValue> value, std::string error = {},
                                   bool bridge = true) {
    return [=] { return CheckGdprApplies(bridge, {value, error}); };
}

// Fixes the bridge as present and the read as free of errors, so these cases vary only the stored
// value.
std::function<SelfCheckRow()> Tc(std::optional<PreferenceValue> value) {
    return [=] { return CheckTcString(true, {value, {}}); };
}

std::function<SelfCheckRow()> Revenue(std::function<void(SelfCheckInputs&)> change) {
    return [change] { return CheckRevenueHandler(With(change)); };
}

// The input's fields are, in order, whether a dispatcher lives, after how many frames a posted
// item ran (empty if it has not), and how many frames have gone by since it was posted.
std::function<SelfCheckRow()> Dispatcher(DispatcherInput input) {
    return [input] { return CheckDispatcher(input); };
}

const char* KEYS_FIX = "config/keys.local.cmake";

// A wrong length is reported by the count, as with 85 or 19 characters. With the right length, the
// first bad character is reported by its position, counted from 1: "0123456789ABCDEF..." breaks at
// 11, where the upper-case "A" stands. The "+" case first cuts the key to 85 characters, so the
// length stays 86 and only the alphabet is wrong.
INSTANTIATE_TEST_SUITE_P(
    Keys, SelfCheckRule,
    ::testing::Values(
        RowCase{"MaxKeyGood", [] { return CheckMaxKey(MAX_KEY); }, SelfCheckState::Ok, "86 characters", ""},
        RowCase{"MaxKeyMissing", [] { return CheckMaxKey(""); }, SelfCheckState::Fail, "missing",
                "TRAILTOWN_HALCYRA_MAX_KEY"},
        RowCase{"MaxKeyShort", [] { return CheckMaxKey(MAX_KEY.substr(1)); }, SelfCheckState::Fail,
                "85 characters, expected 86", KEYS_FIX},
        RowCase{"MaxKeyStandardBase64", [] { return CheckMaxKey(MAX_KEY.substr(0, 85) + "+"); },
                SelfCheckState::Fail, "position 86 breaks the shape", KEYS_FIX},
        RowCase{"ApiKeyGood", [] { return CheckSingularApiKey(API_KEY); }, SelfCheckState::Ok,
                "18 characters", ""},
        RowCase{"ApiKeyMissing", [] { return CheckSingularApiKey(""); }, SelfCheckState::Fail, "missing",
                "TRAILTOWN_HALCYRA_SINGULAR_API_KEY"},
        RowCase{"ApiKeyUpperCaseName", [] { return CheckSingularApiKey("Acmegames_0f3c9a7b"); },
                SelfCheckState::Fail, "position 1 breaks", KEYS_FIX},
        RowCase{"ApiKeyNoUnderscore", [] { return CheckSingularApiKey("acbldjeode6j4v7t7q"); },
                SelfCheckState::Fail, "position 10 breaks", KEYS_FIX},
        RowCase{"ApiKeyNotHex", [] { return CheckSingularApiKey("acmegames_0f3c9a7g"); },
                SelfCheckState::Fail, "position 18 breaks", KEYS_FIX},
        RowCase{"ApiKeyLong", [] { return CheckSingularApiKey("acmegamesx_0f3c9a7b"); }, SelfCheckState::Fail,
                "19 characters, expected 18", KEYS_FIX},
        RowCase{"SecretGood", [] { return CheckSingularSecretKey(SECRET_KEY); }, SelfCheckState::Ok,
                "32 characters", ""},
        RowCase{"SecretUpperHex", [] { return CheckSingularSecretKey("0123456789ABCDEF0123456789abcdef"); },
                SelfCheckState::Fail, "position 11 breaks", "TRAILTOWN_HALCYRA_SINGULAR_SECRET_KEY"},
        RowCase{"SecretMissing", [] { return CheckSingularSecretKey(""); }, SelfCheckState::Fail, "missing",
                KEYS_FIX}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing id is only a WARN, because a game may do without that format, while an id that is
// present but unusable is a FAIL. In "is unit", 7 characters, the blank is at position 3; 101
// characters are one over the limit of 100. A repeated id is reported in the rewarded row and
// names the interstitial unit it clashes with.
INSTANTIATE_TEST_SUITE_P(
    AdUnits, SelfCheckRule,
    ::testing::Values(
        RowCase{"BannerGood", Units(0, [](SelfCheckInputs&) {}), SelfCheckState::Ok, "1 unit: bn-unit-1", ""},
        RowCase{"InterstitialGood", Units(1, [](SelfCheckInputs&) {}), SelfCheckState::Ok,
                "1 unit: is-unit-1", ""},
        RowCase{"NoBanner", Units(0, [](SelfCheckInputs& in) { in.bannerAdUnitId.clear(); }),
                SelfCheckState::Warn, "0 units: the ads manager skips banner ads", "AOS_BN_AdUnitID"},
        RowCase{"NoRewarded", Units(2, [](SelfCheckInputs& in) { in.rewardedAdUnitId.clear(); }),
                SelfCheckState::Warn, "0 units", "maxRVAdUI on the settings server"},
        RowCase{"BlankInId", Units(1, [](SelfCheckInputs& in) { in.interstitialAdUnitId = "is unit"; }),
                SelfCheckState::Fail, "malformed: 7 characters, position 3", "mediation dashboard"},
        RowCase{"ControlCharacter", Units(2, [](SelfCheckInputs& in) { in.rewardedAdUnitId = "rv\n"; }),
                SelfCheckState::Fail, "position 3 is not printable ASCII", "AOS_RV_AdUnitID"},
        RowCase{"TooLong", Units(0, [](SelfCheckInputs& in) { in.bannerAdUnitId = std::string(101, 'b'); }),
                SelfCheckState::Fail, "longer than 100", "mediation dashboard"},
        RowCase{"SameIdTwice", Units(2, [](SelfCheckInputs& in) { in.rewardedAdUnitId = "is-unit-1"; }),
                SelfCheckState::Fail, "the same id as the interstitial unit", "its own ad unit"},
        RowCase{"NoAdSettings", Units(1, [](SelfCheckInputs& in) { in.hasAdSettings = false; }),
                SelfCheckState::Fail, "no adSettings", "HalcyraSettings.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 200 status alone is not enough: invalid JSON, a missing data record or an error while handling
// the answer still fail. 404, 503 and 301 each expect a different fix, so the advice depends on
// the status. A cancelled request is only a WARN, as it may be a one-off. With no outcome at all,
// the fix points to the revenue handler row.
INSTANTIATE_TEST_SUITE_P(
    SettingsServer, SelfCheckRule,
    ::testing::Values(
        RowCase{"Fetched", Settings(Outcome(AppSettingsResult::Fetched, 200)), SelfCheckState::Ok,
                "reached: 200 OK; its ids are in use", ""},
        RowCase{"FetchedOnAmazon", Settings(Outcome(AppSettingsResult::Fetched, 200, "", Platform::Amazon)),
                SelfCheckState::Ok, "Amazon keeps the packaged ids", ""},
        RowCase{"NotFound", Settings(Outcome(AppSettingsResult::HttpStatus, 404)), SelfCheckState::Fail,
                "answered 404 NotFound; backup settings used", "no record for this platform and bundleId"},
        RowCase{"ServerError", Settings(Outcome(AppSettingsResult::HttpStatus, 503)), SelfCheckState::Fail,
                "answered 503 ServiceUnavailable", "see its log"},
        RowCase{"OtherStatus", Settings(Outcome(AppSettingsResult::HttpStatus, 301)), SelfCheckState::Fail,
                "answered 301", "answer 200"},
        RowCase{"Refused", Settings(Outcome(AppSettingsResult::Transport, 0, "Couldn't connect to server")),
                SelfCheckState::Fail, "not reached: Couldn't connect to server; backup",
                "TRAILTOWN_SETTINGS_SERVER_URL"},
        RowCase{"TimedOut",
                Settings(Outcome(AppSettingsResult::Timeout, 0, "the request timed out after 100000 ms")),
                SelfCheckState::Fail, "timed out: the request timed out", "did not answer in time"},
        RowCase{"Cancelled", Settings(Outcome(AppSettingsResult::Cancelled, 0, "the request was cancelled")),
                SelfCheckState::Warn, "cancelled; backup settings used", "unless it repeats"},
        RowCase{"InvalidJson",
                Settings(Outcome(AppSettingsResult::InvalidJson, 200, "the answer is not valid JSON (x)")),
                SelfCheckState::Fail, "200 OK with invalid JSON", "a JSON object with a \"data\" object"},
        RowCase{"NoData", Settings(Outcome(AppSettingsResult::NoData, 200, "the answer has no data record")),
                SelfCheckState::Fail, "without a data record", "\"data\" object"},
        RowCase{"BadAddress",
                Settings(Outcome(AppSettingsResult::BadAddress, 0,
                                 "the settings server address is not a valid absolute URI")),
                SelfCheckState::Fail, "not asked", "TRAILTOWN_SETTINGS_SERVER_URL to an http"},
        RowCase{"HandlingFailed", Settings(Outcome(AppSettingsResult::Failed, 200, "bad_alloc")),
                SelfCheckState::Fail, "failed: bad_alloc", "error line"},
        RowCase{"NoOutcome", Settings(std::nullopt), SelfCheckState::Fail, "no answer after 120 s",
                "revenue handler row"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored type counts, not just the value: 1 kept as a string, a boolean or a long is a FAIL,
// because an int is expected. Absent, null or empty values are only a WARN, since the user may not
// have been asked yet. A missing value together with a read error is a FAIL, which separates a
// broken store from an unanswered prompt.
INSTANTIATE_TEST_SUITE_P(
    Consent, SelfCheckRule,
    ::testing::Values(
        RowCase{"GdprInt", Gdpr(PreferenceValue(std::int32_t{1})), SelfCheckState::Ok, "int 1", ""},
        RowCase{"GdprIntZero", Gdpr(PreferenceValue(std::int32_t{0})), SelfCheckState::Ok, "int 0", ""},
        RowCase{"GdprMissing", Gdpr(std::nullopt), SelfCheckState::Warn, "not stored",
                "writes IABTCF_gdprApplies (int)"},
        RowCase{"GdprNull", Gdpr(PreferenceValue(std::monostate{})), SelfCheckState::Warn, "stored as null",
                "consent platform's prompt"},
        RowCase{"GdprAsText", Gdpr(PreferenceValue(std::string("1"))), SelfCheckState::Fail,
                "stored as string, expected int", "must store an int"},
        RowCase{"GdprAsBoolean", Gdpr(PreferenceValue(true)), SelfCheckState::Fail, "stored as boolean",
                "an int"},
        RowCase{"GdprAsLong", Gdpr(PreferenceValue(std::int64_t{1})), SelfCheckState::Fail, "stored as long",
                "an int"},
        RowCase{"GdprOutOfRange", Gdpr(PreferenceValue(std::int32_t{2})), SelfCheckState::Fail,
                "int 2, expected 0 or 1", "store 1 when the GDPR applies"},
        RowCase{"GdprUnreadableValue", Gdpr(PreferenceValue(InvalidPreference{"not a number"})),
                SelfCheckState::Fail, "unreadable (not a number)", "an int"},
        RowCase{"StoreUnreadable", Gdpr(std::nullopt, "the file is not XML"), SelfCheckState::Fail,
                "could not be read: the file is not XML", "shared preferences file"},
        RowCase{"NoBridge", Gdpr(std::nullopt, {}, false), SelfCheckState::Warn, "no Android bridge",
                "VendorSdks::android"},
        RowCase{"TcString", Tc(PreferenceValue(std::string("CPXxRfA"))), SelfCheckState::Ok,
                "string, 7 characters", ""},
        RowCase{"TcStringMissing", Tc(std::nullopt), SelfCheckState::Warn, "not stored",
                "writes IABTCF_TCString (string)"},
        RowCase{"TcStringEmpty", Tc(PreferenceValue(std::string())), SelfCheckState::Warn, "string, empty",
                "let the user choose"},
        RowCase{"TcStringAsInt", Tc(PreferenceValue(std::int32_t{3})), SelfCheckState::Fail,
                "stored as int, expected string", "as a string"},
        RowCase{"TcStringAsSet", Tc(PreferenceValue(StringSet{{"a"}})), SelfCheckState::Fail,
                "stored as string set", "as a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// The revenue cases cover no handler, one too many and one too few, because a doubled registration
// is as wrong as a missing one. For the dispatcher the limit is inclusive: 3 frames pass and 4
// fail. An item that has not run yet is judged by the frames that have passed, 480 here.
INSTANTIATE_TEST_SUITE_P(
    Runtime, SelfCheckRule,
    ::testing::Values(
        RowCase{"RevenueRegistered", Revenue([](SelfCheckInputs&) {}), SelfCheckState::Ok,
                "forwards interstitial, rewarded and banner revenue", ""},
        RowCase{"RevenueNotRegistered", Revenue([](SelfCheckInputs& in) {
                    // All three counts at zero read as "not registered", with advice about the
                    // ready step. Uneven counts get the other message, which lists them.
                    in.revenueHandlers = {0, 0, 0};
                }),
                SelfCheckState::Fail, "not registered", "reports ready"},
        RowCase{"RevenueTwiceOnOne", Revenue([](SelfCheckInputs& in) {
                    // One format registered twice is enough to fail. The counts are printed as
                    // 1/2/1, so the row shows which format is wrong.
                    in.revenueHandlers = {1, 2, 1};
                }),
                SelfCheckState::Fail, "registered 1/2/1 times", "SendAdData"},
        RowCase{"RevenueMissingOnBanner", Revenue([](SelfCheckInputs& in) {
                    in.revenueHandlers = {1, 1, 0};
                }),
                SelfCheckState::Fail, "1/1/0", "do not add or remove it"},
        RowCase{"NoMediation", Revenue([](SelfCheckInputs& in) { in.hasMediation = false; }),
                SelfCheckState::Fail, "no mediation SDK", "VendorSdks::mediation"},
        RowCase{"NoAttribution", Revenue([](SelfCheckInputs& in) { in.hasAttribution = false; }),
                SelfCheckState::Fail, "no attribution SDK", "VendorSdks::attribution"},
        RowCase{"DispatcherRan", Dispatcher({true, 1, 400}), SelfCheckState::Ok, "after 1 frame", ""},
        RowCase{"DispatcherAtTheLimit", Dispatcher({true, DISPATCHER_FRAME_LIMIT, 400}), SelfCheckState::Ok,
                "after 3 frames", ""},
        RowCase{"DispatcherSlow", Dispatcher({true, DISPATCHER_FRAME_LIMIT + 1, 400}), SelfCheckState::Fail,
                "after 4 frames (limit 3)", "BriskoMainThreadDispatcher"},
        RowCase{"DispatcherStalled", Dispatcher({true, std::nullopt, 480}), SelfCheckState::Fail,
                "stalled: a posted item has not run in 480 frames", "once a frame"},
        RowCase{"NoDispatcher", Dispatcher({false, std::nullopt, 480}), SelfCheckState::Fail, "none lives",
                "RegisterSdk before the first scene loads"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelfCheckTable, OneHeaderAndOneFixedColumnLinePerCheckWithTheWorstStateOnTheHeader) {
    SelfCheckInputs in = Good();
    // Two changes to the good input give one row of each problem kind: the empty banner id makes a
    // WARN and the 404 a FAIL. The other nine rows stay OK, which gives the header its 9, 1 and 1.
    in.bannerAdUnitId.clear();
    in.settingsOutcome = Outcome(AppSettingsResult::HttpStatus, 404);
    const std::vector<SelfCheckRow> rows = RunSelfCheck(in);
    const std::vector<SelfCheckTableLine> lines = FormatSelfCheckTable(rows);
    // One header and eleven checks.
    ASSERT_EQ(lines.size(), 12u);
    // The header's state is that of the worst row, so the FAIL wins over the WARN.
    EXPECT_EQ(lines[0].state, SelfCheckState::Fail);
    EXPECT_EQ(lines[0].text,
              "Self-check STATE | CHECK                           | RESULT | FIX (9 OK, 1 WARN, 1 FAIL)");
    // State and check names are padded to fixed widths; "key HALCYRA_SINGULAR_SECRET_KEY", 31
    // characters, fills its column exactly. A longer check name would need a wider column and a
    // change to each line here. Result and fix are not padded, and the fix part is left out when a
    // row has none.
    const std::vector<std::string> expected = {
        "Self-check OK    | key HALCYRA_MAX_KEY             | 86 characters, URL-safe base64",
        "Self-check OK    | key HALCYRA_SINGULAR_API_KEY    | 18 characters, name_8hexdigits",
        "Self-check OK    | key HALCYRA_SINGULAR_SECRET_KEY | 32 characters, lower-case hex",
        "Self-check WARN  | ad units banner                 | 0 units: the ads manager skips banner ads | "
        "fix: "
        "set AOS_BN_AdUnitID in HalcyraSettings.json or maxBNAdUI on the settings server if the game shows "
        "them",
        "Self-check OK    | ad units interstitial           | 1 unit: is-unit-1",
        "Self-check OK    | ad units rewarded               | 1 unit: rv-unit-1",
        "Self-check FAIL  | settings server                 | reached, answered 404 NotFound; backup "
        "settings "
        "used | fix: the server has no record for this platform and bundleId: add the app on the server",
        "Self-check OK    | consent IABTCF_gdprApplies      | int 1",
        "Self-check OK    | consent IABTCF_TCString         | string, 44 characters",
        "Self-check OK    | revenue handler                 | forwards interstitial, rewarded and banner "
        "revenue "
        "to attribution",
        "Self-check OK    | main-thread dispatcher          | ran a posted item after 1 frame",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i + 1].text, expected[i]);
        EXPECT_EQ(lines[i + 1].state, rows[i].state);
    }
    // The first 11 characters are the prefix with its blank. The start-up tests pick the table out
    // of the log by such a prefix, so the last line must carry it too.
    EXPECT_EQ(lines.back().text.substr(0, 11), "Self-check ");
}

TEST(SelfCheckTable, NoKeyValueInAnyRowWhateverItsShape) {
    // Malformed keys too: a row may print where the shape breaks, never what is there.
    for (const std::string& key :
         {MAX_KEY, MAX_KEY.substr(3), API_KEY, SECRET_KEY, std::string("sk_live_A1b2")}) {
        // The same text goes into all three key fields. As the three shapes differ, a value that
        // suits one check is malformed for the others, so both the OK texts and the failure texts
        // are tried. For example, MAX_KEY.substr(3) has 83 characters and is wrong for each of
        // them.
        SelfCheckInputs in = Good();
        in.maxKey = key;
        in.singularApiKey = key;
        in.singularSecretKey = key;
        for (const SelfCheckTableLine& line : FormatSelfCheckTable(RunSelfCheck(in)))
            EXPECT_EQ(line.text.find(key), std::string::npos) << "a key value in the table";
        // The debugger's text is built by a separate function, so it is searched as well as the
        // log table.
        for (const auto& line : FormatSelfCheckScreen(RunSelfCheck(in)))
            EXPECT_EQ(line.text.find(key), std::string::npos) << "a key value on the screen";
    }
}

TEST(SelfCheckTable, TheScreenShowsEachRowAndItsFixInLinesThatFitTheDebugger) {
    SelfCheckInputs in = Good();
    // Removes the consent string, which leaves exactly one WARN row. The lines gathered below then
    // all belong to that row.
    in.tcString.value.reset();
    const auto lines = FormatSelfCheckScreen(RunSelfCheck(in));
    using platform::mediation::DiagnosticsState;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Self-check: 10 OK, 1 WARN, 0 FAIL");
    // The summary line has a state of its own, so it is not mistaken for a WARN row when the lines
    // are filtered by state.
    EXPECT_EQ(lines[0].state, DiagnosticsState::Heading);
    std::vector<std::string> warn;
    for (const auto& line : lines) {
        // 52 characters is the most a debugger line may hold, and this must be true of
        // continuation lines, indent included.
        EXPECT_LE(line.text.size(), 52u) << line.text;
        // The fix and the continuation lines carry the state of their row, so filtering by state
        // collects the whole block and not only its first line.
        if (line.state == DiagnosticsState::Warn) warn.push_back(line.text);
    }
    // The fix is indented by 5 and its continuation lines by 10, below the text after "fix: ". The
    // first fix line has 51 characters; adding " the" would make 55, so the break comes before
    // that word.
    EXPECT_EQ(warn, (std::vector<std::string>{"WARN consent IABTCF_TCString: not stored",
                                              "     fix: show the consent platform's prompt before",
                                              "          the SDK starts; it writes IABTCF_TCString",
                                              "          (string)"}));
    // The line before this one, "OK   main-thread dispatcher: ran a posted item after", has
    // exactly 52 characters, so a line may be filled to the limit and the next word moves down. A
    // row without a fix indents its continuation by 5.
    EXPECT_EQ(lines.back().text, "     1 frame") << "the last row, broken at a blank";
}

}  // namespace
