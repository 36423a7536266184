/*
 * Turns a snapshot of the SDK's keys, ids, fetch outcome, stored consent values and counters into
 * rows of state, finding and suggested fix. RunSelfCheck calls the public checks one by one and
 * joins their rows in a fixed order; a check works from its arguments alone, so it can also be
 * called by itself. Within a check the tests run from the most basic to the most specific, and the
 * first that matches decides the row.
 */
#include "sdk/diagnostics/SelfCheck.h"

#include <cstddef>
#include <cstdint>
#include <variant>

#include "sdk/core/HttpStatusName.h"
#include "sdk/privacy/HalcyraPrivacy.h"

namespace Brisko {
namespace {

namespace android = platform::android;

constexpr std::string_view KEYS_WHERE = "(CMake cache or config/keys.local.cmake) and rebuild";
// An ad unit id is printable ASCII without blanks; the longest known vendor id is far below this.
constexpr std::size_t MAX_AD_UNIT_ID_LENGTH = 100;

SelfCheckRow Ok(std::string check, std::string result) {
    return {SelfCheckState::Ok, std::move(check), std::move(result), {}};
}
SelfCheckRow Warn(std::string check, std::string result, std::string fix) {
    return {SelfCheckState::Warn, std::move(check), std::move(result), std::move(fix)};
}
SelfCheckRow Fail(std::string check, std::string result, std::string fix) {
    return {SelfCheckState::Fail, std::move(check), std::move(result), std::move(fix)};
}

std::string Characters(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " character" : " characters");
}

// Plain range tests, unlike the <cctype> functions, do not depend on the locale and accept a
// negative char.
bool IsHexLower(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUrlSafeBase64(char c) {
    return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The 1-based position of the first character `ok` refuses, or 0. Only positions are printed, never the
// characters: they are part of a secret.
template <class Pred>
std::size_t FirstBad(std::string_view text, Pred ok) {
    // The index goes to ok as well, for shapes that change along the text. With the lower-case hex
    // test, "ab-1" gives 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!ok(text[i], i)) return i + 1;
    return 0;
}

// Shared shape of the three key rows.
SelfCheckRow CheckKey(std::string_view name, std::string_view key, std::size_t length, std::string_view shape,
                      std::size_t badAt) {
    const std::string check = "key " + std::string(name);
    const std::string fix =
        "set TRAILTOWN_" + std::string(name) + " to the vendor's key " + std::string(KEYS_WHERE);
    // Callers compute badAt before the length is known to fit, so it is read only after the empty
    // and length tests: a key of the wrong length is reported by its length even if a character is
    // wrong too.
    if (key.empty()) return Fail(check, "missing (empty)", fix);
    if (key.size() != length)
        return Fail(
            check,
            Characters(key.size()) + ", expected " + std::to_string(length) + " (" + std::string(shape) + ")",
            fix);
    if (badAt != 0)
        return Fail(check,
                    Characters(key.size()) + ", position " + std::to_string(badAt) + " breaks the shape (" +
                        std::string(shape) + ")",
                    fix);
    return Ok(check, Characters(key.size()) + ", " + std::string(shape));
}

// Names the stored type for rows that expected another one. std::visit picks the overload by the
// type held, and an alternative with no matching overload does not compile. The consent checks
// deal with a stored null earlier, in ConsentCommon.
std::string TypeName(const android::PreferenceValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string&) const { return "string"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(const android::StringSet&) const { return "string set"; }
        std::string operator()(const android::InvalidPreference& p) const {
            return "unreadable (" + p.reason + ")";
        }
    };
    return std::visit(Visitor{}, value);
}

// The rows the two consent values share: no bridge, unreadable, not stored.
std::optional<SelfCheckRow> ConsentCommon(const std::string& check, std::string_view key,
                                          std::string_view type, bool hasBridge, const ConsentInput& input) {
    // Without a bridge an empty value says nothing about what is stored, so this is tested before
    // the value.
    if (!hasBridge)
        return Warn(check, "not readable: no Android bridge installed",
                    "pass VendorSdks::android to RegisterSdk so the SDK reads the consent platform's values");
    // A failed read is told apart from a value that is not there: it fails, while an absent value
    // only warns.
    if (!input.error.empty())
        return Fail(
            check, "the preferences could not be read: " + input.error,
            "repair or delete the default shared preferences file; the consent platform writes it again");
    if (!input.value || std::holds_alternative<std::monostate>(*input.value))
        return Warn(check, input.value ? "stored as null" : "not stored",
                    "show the consent platform's prompt before the SDK starts; it writes " +
                        std::string(key) + " (" + std::string(type) + ")");
    // No row means the value exists and is not null; both callers dereference it on the strength
    // of that.
    return std::nullopt;
}

std::string SettingsFix(const AppSettingsOutcome& outcome) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // result. Failed, and a value outside the enum, reach the general text at the end.
    switch (outcome.result) {
        case AppSettingsResult::Fetched:
            return {};
        case AppSettingsResult::BadAddress:
            return "set TRAILTOWN_SETTINGS_SERVER_URL to an http:// or https:// address and rebuild";
        case AppSettingsResult::Transport:
            return "check that the server runs at TRAILTOWN_SETTINGS_SERVER_URL and the device reaches it "
                   "(network, DNS, TLS)";
        case AppSettingsResult::Timeout:
            return "the server took the connection but did not answer in time: check the server";
        case AppSettingsResult::Cancelled:
            return "the fetch was cancelled before it ended; nothing to fix unless it repeats";
        case AppSettingsResult::HttpStatus:
            // 404 is singled out first, 500 and above point to the server's log, and the rest,
            // such as 403, get the general text.
            if (outcome.statusCode == 404)
                return "the server has no record for this platform and bundleId: add the app on the server";
            if (outcome.statusCode >= 500) return "the server failed: see its log";
            return "the server must answer 200 with the JSON record";
        case AppSettingsResult::InvalidJson:
            return "the server must answer a JSON object with a \"data\" object of the ids and keys";
        case AppSettingsResult::NoData:
            return "put the ids and keys in a \"data\" object of the answer";
        case AppSettingsResult::Failed:
            break;
    }
    return "see the error line of the fetch above";
}

std::string Status(long code) {
    return std::to_string(code) + " " + HttpStatusName(code);
}

}  // namespace

std::string_view SelfCheckStateName(SelfCheckState state) {
    switch (state) {
        case SelfCheckState::Ok:
            return "OK";
        case SelfCheckState::Warn:
            return "WARN";
        case SelfCheckState::Fail:
            // Leaves the switch for the return below, so a value outside the enum also reads FAIL
            // and is not taken for a pass.
            break;
    }
    return "FAIL";
}

// The alphabet leaves out "=": a key of 86 characters that ends in "==" is reported at position
// 85.
SelfCheckRow CheckMaxKey(std::string_view key) {
    return CheckKey("HALCYRA_MAX_KEY", key, 86, "URL-safe base64",
                    FirstBad(key, [](char c, std::size_t) { return IsUrlSafeBase64(c); }));
}

SelfCheckRow CheckSingularApiKey(std::string_view key) {
    // A lower-case account name, "_", then 8 hex digits: the name fills all but the last nine.
    const std::size_t underscore = key.size() >= 9 ? key.size() - 9 : 0;
    return CheckKey("HALCYRA_SINGULAR_API_KEY", key, 18, "name_8hexdigits",
                    FirstBad(key, [underscore](char c, std::size_t i) {
                        if (i < underscore) return IsLower(c);
                        if (i == underscore) return c == '_';
                        return IsHexLower(c);
                    }));
}

SelfCheckRow CheckSingularSecretKey(std::string_view key) {
    return CheckKey("HALCYRA_SINGULAR_SECRET_KEY", key, 32, "lower-case hex",
                    FirstBad(key, [](char c, std::size_t) { return IsHexLower(c); }));
}

// Gives one row per format whatever the inputs, in the order of the table: the first test that
// matches adds the row and moves on to the next format.
std::vector<SelfCheckRow> CheckAdUnits(const SelfCheckInputs& inputs) {
    struct Format {
        const char* name;
        const std::string* id;
        const char* field;
        const char* member;
    };
    // field and member are the two places where an id can be set, one in the settings file and one
    // on the server; both go into the fix text.
    const Format formats[] = {
        {"banner", &inputs.bannerAdUnitId, "AOS_BN_AdUnitID", "maxBNAdUI"},
        {"interstitial", &inputs.interstitialAdUnitId, "AOS_IS_AdUnitID", "maxISAdUI"},
        {"rewarded", &inputs.rewardedAdUnitId, "AOS_RV_AdUnitID", "maxRVAdUI"},
    };
    std::vector<SelfCheckRow> rows;
    for (const Format& f : formats) {
        const std::string check = std::string("ad units ") + f.name;
        const std::string where =
            std::string(f.field) + " in HalcyraSettings.json or " + f.member + " on the settings server";
        if (!inputs.hasAdSettings) {
            rows.push_back(Fail(check, "0 units: the settings asset has no adSettings",
                                "add adSettings to " + std::string("HalcyraSettings.json")));
            continue;
        }
        const std::string& id = *f.id;
        if (id.empty()) {
            rows.push_back(Warn(check, "0 units: the ads manager skips " + std::string(f.name) + " ads",
                                "set " + where + " if the game shows them"));
            continue;
        }
        // Accepts 0x21 to 0x7E. A byte above 0x7F is refused whether char is signed or not: as a
        // negative value it fails the first test, as 128 or more the second.
        const std::size_t badAt = FirstBad(id, [](char c, std::size_t) { return c > ' ' && c < 0x7F; });
        // An id of 100 characters passes and one of 101 fails. If an id is both too long and holds
        // a bad character, the row names the position.
        if (badAt != 0 || id.size() > MAX_AD_UNIT_ID_LENGTH) {
            // A malformed id is not printed: it may hold control characters.
            rows.push_back(
                Fail(check,
                     "1 unit, malformed: " + Characters(id.size()) +
                         (badAt != 0 ? ", position " + std::to_string(badAt) + " is not printable ASCII"
                                     : ", longer than " + std::to_string(MAX_AD_UNIT_ID_LENGTH)),
                     "copy the id from the mediation dashboard into " + where));
            continue;
        }
        const Format* twin = nullptr;
        // Entries are told apart by address, so f has to stay a reference into the table, not a
        // copy. There is no early exit: if all three ids are equal, the banner row names the
        // rewarded unit. Both sides of a pair fail, each naming the other.
        for (const Format& other : formats)
            if (&other != &f && *other.id == id) twin = &other;
        if (twin) {
            rows.push_back(Fail(check, "1 unit: " + id + ", the same id as the " + twin->name + " unit",
                                "each format needs its own ad unit: set " + where));
            continue;
        }
        rows.push_back(Ok(check, "1 unit: " + id));
    }
    return rows;
}

SelfCheckRow CheckSettingsServer(const std::optional<AppSettingsOutcome>& outcome, double waitedSeconds) {
    const std::string check = "settings server";
    // No outcome covers a fetch that is still running as well as one that never began. The wait is
    // cut to whole seconds, so 9.8 prints as 9.
    if (!outcome)
        return Fail(check, "no answer after " + std::to_string(static_cast<long long>(waitedSeconds)) + " s",
                    "the ads manager fetches once the mediation SDK is ready and the ads manager starts: see "
                    "the revenue handler row, and AdSettings.initializeOnLoad or AdsManager.Initialize");
    const AppSettingsOutcome& o = *outcome;
    const std::string backup = "; backup settings used";
    // Of the results other than Fetched only Cancelled warns and the others fail; their texts all
    // end with the note that the backup settings are used.
    switch (o.result) {
        case AppSettingsResult::Fetched:
            if (o.platform == Platform::Amazon)
                return Ok(check, "reached: " + Status(o.statusCode) + "; Amazon keeps the packaged ids");
            return Ok(check, "reached: " + Status(o.statusCode) + "; its ids are in use");
        case AppSettingsResult::BadAddress:
            return Fail(check, "not asked: " + o.message + backup, SettingsFix(o));
        case AppSettingsResult::Transport:
            return Fail(check, "not reached: " + o.message + backup, SettingsFix(o));
        case AppSettingsResult::Timeout:
            return Fail(check, "timed out: " + o.message + backup, SettingsFix(o));
        case AppSettingsResult::Cancelled:
            return Warn(check, "cancelled" + backup, SettingsFix(o));
        case AppSettingsResult::HttpStatus:
            return Fail(check, "reached, answered " + Status(o.statusCode) + backup, SettingsFix(o));
        case AppSettingsResult::InvalidJson:
            return Fail(check,
                        "reached, answered " + Status(o.statusCode) + " with invalid JSON (" + o.message +
                            ")" + backup,
                        SettingsFix(o));
        case AppSettingsResult::NoData:
            return Fail(check,
                        "reached, answered " + Status(o.statusCode) + " without a data record" + backup,
                        SettingsFix(o));
        case AppSettingsResult::Failed:
            break;
    }
    return Fail(check, "failed: " + o.message + backup, SettingsFix(o));
}

SelfCheckRow CheckGdprApplies(bool hasBridge, const ConsentInput& input) {
    constexpr std::string_view KEY = Privacy::GDPR_APPLIES_KEY;
    const std::string check = "consent " + std::string(KEY);
    // Has to run before the value is read: *input.value below is valid only once this gives no
    // row.
    if (auto row = ConsentCommon(check, KEY, "int", hasBridge, input)) return *row;
    // The stored type must match exactly: a 1 stored as a 64-bit value fails with "stored as long,
    // expected int", and a true with "stored as boolean, expected int".
    if (const auto* i = std::get_if<std::int32_t>(&*input.value)) {
        if (*i == 0 || *i == 1) return Ok(check, "int " + std::to_string(*i));
        return Fail(check, "int " + std::to_string(*i) + ", expected 0 or 1",
                    "the consent platform must store 1 when the GDPR applies, else 0");
    }
    return Fail(check, "stored as " + TypeName(*input.value) + ", expected int",
                "the consent platform must store an int (0 or 1), as the TCF says");
}

SelfCheckRow CheckTcString(bool hasBridge, const ConsentInput& input) {
    constexpr std::string_view KEY = Privacy::TC_STRING_KEY;
    const std::string check = "consent " + std::string(KEY);
    if (auto row = ConsentCommon(check, KEY, "string", hasBridge, input)) return *row;
    // Only the type and the length are judged; the string is not decoded. An empty one warns
    // instead of failing, since the key is there with the right type.
    if (const auto* s = std::get_if<std::string>(&*input.value)) {
        if (s->empty())
            return Warn(check, "string, empty",
                        "the consent platform stores an empty TC string: let the user choose");
        return Ok(check, "string, " + Characters(s->size()));
    }
    return Fail(check, "stored as " + TypeName(*input.value) + ", expected string",
                "the consent platform must store the encoded TC string as a string");
}

SelfCheckRow CheckRevenueHandler(const SelfCheckInputs& inputs) {
    const std::string check = "revenue handler";
    // Missing SDKs are reported before the counts are looked at, since the counts alone would not
    // show that cause.
    if (!inputs.hasMediation)
        return Fail(check, "no mediation SDK installed", "pass VendorSdks::mediation to RegisterSdk");
    if (!inputs.hasAttribution)
        return Fail(check, "no attribution SDK installed: ad revenue goes nowhere",
                    "pass VendorSdks::attribution to RegisterSdk");
    const auto& n = inputs.revenueHandlers;
    if (n[0] == 1 && n[1] == 1 && n[2] == 1)
        return Ok(check, "forwards interstitial, rewarded and banner revenue to attribution");
    // Three zeros point to a start-up step not reached yet, so they get advice of their own.
    if (n[0] == 0 && n[1] == 0 && n[2] == 0)
        return Fail(check, "not registered: the start-up has not passed the mediation SDK's ready step",
                    "check that the mediation SDK initializes (its key, its ad units) and reports ready");
    // Reached by a mix such as 1/0/1 and by a repeat such as 2/2/2; the counts are printed in the
    // order interstitial, rewarded, banner to show which is off.
    return Fail(check,
                "registered " + std::to_string(n[0]) + "/" + std::to_string(n[1]) + "/" +
                    std::to_string(n[2]) + " times on interstitial/rewarded/banner, expected once each",
                "leave SingularAdDataSender::SendAdData to the SDK's start-up; do not add or remove it");
}

SelfCheckRow CheckDispatcher(const DispatcherInput& input) {
    const std::string check = "main-thread dispatcher";
    const std::string fix =
        "keep the BriskoMainThreadDispatcher object alive and active: it runs posted work once a frame";
    if (!input.posted)
        return Fail(
            check, "none lives to take a posted item",
            "call RegisterSdk before the first scene loads; do not destroy BriskoMainThreadDispatcher");
    const std::string limit = " (limit " + std::to_string(DISPATCHER_FRAME_LIMIT) + ")";
    if (!input.ranAfter)
        return Fail(check,
                    "stalled: a posted item has not run in " + std::to_string(input.framesWaited) + " frames",
                    fix);
    const std::string frames =
        std::to_string(*input.ranAfter) + (*input.ranAfter == 1 ? " frame" : " frames");
    // The limit itself still passes: only a frame count above DISPATCHER_FRAME_LIMIT is slow.
    if (*input.ranAfter > DISPATCHER_FRAME_LIMIT)
        return Fail(check, "slow: a posted item ran after " + frames + limit, fix);
    return Ok(check, "ran a posted item after " + frames);
}

// Gives eleven rows on every call: three keys, three ad units, the server, two consent values, the
// revenue handler and the dispatcher. A check reports trouble as a row instead of stopping, so the
// rest still run.
std::vector<SelfCheckRow> RunSelfCheck(const SelfCheckInputs& inputs) {
    std::vector<SelfCheckRow> rows = {CheckMaxKey(inputs.maxKey), CheckSingularApiKey(inputs.singularApiKey),
                                      CheckSingularSecretKey(inputs.singularSecretKey)};
    for (SelfCheckRow& row : CheckAdUnits(inputs))
        rows.push_back(std::move(row));
    rows.push_back(CheckSettingsServer(inputs.settingsOutcome, inputs.waitedSeconds));
    rows.push_back(CheckGdprApplies(inputs.hasAndroidBridge, inputs.gdprApplies));
    rows.push_back(CheckTcString(inputs.hasAndroidBridge, inputs.tcString));
    rows.push_back(CheckRevenueHandler(inputs));
    rows.push_back(CheckDispatcher(inputs.dispatcher));
    return rows;
}

}  // namespace Brisko
