/*
 * Turns the JSON text of a settings asset into a filled HalcyraSettings or a single error text.
 * The file is read with a size limit, parsed, and walked by one ObjectReader for the root and
 * another for the nested ad settings. Both readers write to the same error string, so the first
 * problem in either stops the reads that follow. The object is handed out only if that string
 * stayed empty, so a half-filled one does not get out. RejectUnknown has to come after a reader's
 * other calls, since it treats each name not yet asked for as unknown.
 */
#include "sdk/core/HalcyraSettingsLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/BoundedRead.h"
#include "sdk/ads/AdSettings.h"

namespace Brisko {
namespace {

using nlohmann::json;

// Ties an enum value to its exact, case-sensitive text in the asset. A value missing from its
// table can be read neither by name nor by number.
template <typename E>
struct EnumName {
    E value;
    const char* name;
};

constexpr EnumName<LogLevel> LOG_LEVELS[] = {{LogLevel::None, "None"},
                                             {LogLevel::Error, "Error"},
                                             {LogLevel::Warning, "Warning"},
                                             {LogLevel::Info, "Info"},
                                             {LogLevel::Debug, "Debug"}};

constexpr EnumName<AdInitializationOrder> ORDERS[] = {
    {AdInitializationOrder::Inter_Reward_Banner, "Inter_Reward_Banner"},
    {AdInitializationOrder::Inter_Banner_Reward, "Inter_Banner_Reward"},
    {AdInitializationOrder::Reward_Inter_Banner, "Reward_Inter_Banner"},
    {AdInitializationOrder::Reward_Banner_Inter, "Reward_Banner_Inter"},
    {AdInitializationOrder::Banner_Inter_Reward, "Banner_Inter_Reward"},
    {AdInitializationOrder::Banner_Reward_Inter, "Banner_Reward_Inter"},
};

constexpr EnumName<BannerPosition> POSITIONS[] = {
    {BannerPosition::TopLeft, "TopLeft"},         {BannerPosition::TopCenter, "TopCenter"},
    {BannerPosition::TopRight, "TopRight"},       {BannerPosition::Centered, "Centered"},
    {BannerPosition::CenterLeft, "CenterLeft"},   {BannerPosition::CenterRight, "CenterRight"},
    {BannerPosition::BottomLeft, "BottomLeft"},   {BannerPosition::BottomCenter, "BottomCenter"},
    {BannerPosition::BottomRight, "BottomRight"},
};

// Reads the members of one JSON object; the first problem is kept, later reads then do nothing.
class ObjectReader {
public:
    // Keeps references to the object and the error text, so both must outlive the reader. The path
    // is the prefix for error messages, empty for the root.
    ObjectReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // As in the other readers, an absent member leaves `out` at its default, while a JSON null
    // counts as present and fails the type check.
    void Bool(const char* name, bool& out) {
        if (const json* v = Find(name)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                Fail(name, "expected true or false");
            }
        }
    }

    void Float(const char* name, float& out) {
        if (const json* v = Find(name)) {
            // Anything but a number becomes NaN, so the one finiteness test below rejects it too.
            // Whole numbers are accepted.
            double value = v->is_number() ? v->get<double>() : std::nan("");
            // Checked before the cast, because converting a double outside float's range is
            // undefined. 1e39 is refused, as the largest float is about 3.4e38.
            if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
                Fail(name, "expected a number");
            } else {
                out = static_cast<float>(value);
            }
        }
    }

    void Int32(const char* name, std::int32_t& out) {
        if (const json* v = Find(name)) {
            bool fits = false;
            // The unsigned case goes first because is_number_integer is true for unsigned values
            // as well. Read as signed, 18446744073709551615 would turn into -1 and seem to fit. A
            // value written as 5.0 is a floating-point number, matches neither branch and is
            // refused.
            if (v->is_number_unsigned()) {
                fits = v->get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
            } else if (v->is_number_integer()) {
                std::int64_t value = v->get<std::int64_t>();
                fits = value >= std::numeric_limits<std::int32_t>::min() &&
                       value <= std::numeric_limits<std::int32_t>::max();
            }
            if (fits) {
                out = static_cast<std::int32_t>(v->get<std::int64_t>());
            } else {
                Fail(name, "expected a whole number from -2147483648 to 2147483647");
            }
        }
    }

    void Text(const char* name, std::string& out) {
        if (const json* v = Find(name)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                Fail(name, "expected text");
            }
        }
    }

    // By name, or by the number of a defined value.
    template <typename E, std::size_t N>
    void Enum(const char* name, E& out, const EnumName<E> (&names)[N]) {
        const json* v = Find(name);
        if (!v) return;
        for (const auto& entry : names) {
            bool byName = v->is_string() && v->get<std::string>() == entry.name;
            // A number must be written as an integer; 1.0 matches no entry.
            bool byNumber =
                v->is_number_integer() && v->get<std::int64_t>() == static_cast<std::int64_t>(entry.value);
            if (byName || byNumber) {
                out = entry.value;
                return;
            }
        }
        // For logLevel given as "info" the message ends in "expected one of None, Error, Warning,
        // Info, Debug".
        std::string expected;
        for (const auto& entry : names)
            expected += (expected.empty() ? "" : ", ") + std::string(entry.name);
        Fail(name, "expected one of " + expected);
    }

    // Null means either absent or of the wrong type; only the second sets the error, so callers
    // can just skip the member.
    const json* Object(const char* name) {
        const json* v = Find(name);
        if (v && !v->is_object()) {
            Fail(name, "expected an object");
            return nullptr;
        }
        return v;
    }

    // The root's "" gives "/adSettings", and the nested reader, started with that, gives
    // "/adSettings/bannerPosition".
    std::string PathOf(const char* name) const { return path_ + "/" + name; }

    // Members nobody read are misspellings or leftovers: reported, not dropped silently.
    void RejectUnknown() {
        if (!error_.empty()) return;
        // Keys come in sorted order, so of several unknown members the alphabetically first is
        // reported.
        for (const auto& [key, value] : object_.items()) {
            if (!known_.count(key)) {
                error_ = path_ + "/" + key + ": unknown member";
                return;
            }
        }
    }

private:
    const json* Find(const char* name) {
        // Noted whether or not the member exists; this set is what RejectUnknown compares against.
        known_.insert(name);
        if (!error_.empty()) return nullptr;
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    void Fail(const char* name, const std::string& problem) {
        if (error_.empty()) error_ = PathOf(name) + ": " + problem;
    }

    const json& object_;
    std::string path_;
    std::string& error_;
    std::set<std::string, std::less<>> known_;
};

// A field added to AdSettings needs its own read here, before RejectUnknown; otherwise an asset
// that sets it is refused as having an unknown member.
void ReadAdSettings(const json& object, const std::string& path, AdSettings& out, std::string& error) {
    ObjectReader r(object, path, error);
    r.Bool("initializeOnLoad", out.initializeOnLoad);
    r.Bool("showBannerOnLoad", out.showBannerOnLoad);
    r.Enum("adInitializationOrder", out.adInitializationOrder, ORDERS);
    r.Float("adInitializationDelay", out.adInitializationDelay);
    r.Float("interstitialInterval", out.interstitialInterval);
    r.Bool("resetTimerOnRewarded", out.resetTimerOnRewarded);
    r.Enum("bannerPosition", out.bannerPosition, POSITIONS);
    r.Text("AOS_IS_AdUnitID", out.AOS_IS_AdUnitID);
    r.Text("AOS_RV_AdUnitID", out.AOS_RV_AdUnitID);
    r.Text("AOS_BN_AdUnitID", out.AOS_BN_AdUnitID);
    r.Text("AOS_APS_AppID", out.AOS_APS_AppID);
    r.Text("AOS_APS_IS_SlotID", out.AOS_APS_IS_SlotID);
    r.Text("AOS_APS_RV_SlotID", out.AOS_APS_RV_SlotID);
    r.Text("AOS_APS_BN_SlotID", out.AOS_APS_BN_SlotID);
    r.Text("AOS_PlayOnApiKey", out.AOS_PlayOnApiKey);
    r.Text("AOS_AdvertyApiKey", out.AOS_AdvertyApiKey);
    r.Text("iOS_IS_AdUnitID", out.iOS_IS_AdUnitID);
    r.Text("iOS_RV_AdUnitID", out.iOS_RV_AdUnitID);
    r.Text("iOS_BN_AdUnitID", out.iOS_BN_AdUnitID);
    r.Text("iOS_APS_AppID", out.iOS_APS_AppID);
    r.Text("iOS_APS_IS_SlotID", out.iOS_APS_IS_SlotID);
    r.Text("iOS_APS_RV_SlotID", out.iOS_APS_RV_SlotID);
    r.Text("iOS_APS_BN_SlotID", out.iOS_APS_BN_SlotID);
    r.Text("iOS_PlayOnApiKey", out.iOS_PlayOnApiKey);
    r.Text("iOS_storeID", out.iOS_storeID);
    r.Text("iOS_AdvertyApiKey", out.iOS_AdvertyApiKey);
    r.Bool("showPlayOnAfterInterstitial", out.showPlayOnAfterInterstitial);
    r.Int32("playOnInterstitialCount", out.playOnInterstitialCount);
    r.Bool("initializeAdvertyOnAwake", out.initializeAdvertyOnAwake);
    r.RejectUnknown();
}

}  // namespace

HalcyraSettingsLoadResult ParseHalcyraSettings(std::string_view text, std::string_view sourceName) {
    HalcyraSettingsLoadResult result;
    // Puts the source in front of the problem, as in "HalcyraSettings.json: /gameKey: expected
    // text".
    auto fail = [&](const std::string& problem) {
        result.settings.reset();
        result.error = std::string(sourceName) + ": " + problem;
        return result;
    };
    json root;
    // Malformed or empty text makes the parser throw; the catch turns that into an ordinary failed
    // result for the caller.
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    // A bare array or number is valid JSON, so it passes the parser and has to be stopped here,
    // before members are looked up.
    if (!root.is_object()) return fail("the settings asset must be a JSON object");

    auto settings = std::make_shared<HalcyraSettings>();
    std::string error;
    ObjectReader r(root, "", error);
    r.Bool("initializeOnLaunch", settings->initializeOnLaunch);
    r.Float("initializationDelay", settings->initializationDelay);
    r.Enum("logLevel", settings->logLevel, LOG_LEVELS);
    r.Bool("isTestMode", settings->isTestMode);
    // The object is created as soon as the member is present, so "adSettings": {} gives default ad
    // settings while leaving it out gives an empty pointer.
    if (const json* ads = r.Object("adSettings")) {
        settings->adSettings = std::make_shared<AdSettings>();
        ReadAdSettings(*ads, r.PathOf("adSettings"), *settings->adSettings, error);
    }
    r.Text("gameKey", settings->gameKey);
    r.Text("companyLogo", settings->companyLogo);
    r.Text("gameSceneName", settings->gameSceneName);
    r.RejectUnknown();
    // One check covers the root and the nested reader, since both report into this string.
    if (!error.empty()) return fail(error);
    result.settings = std::move(settings);
    return result;
}

HalcyraSettingsLoadResult LoadHalcyraSettings(const std::filesystem::path& file) {
    HalcyraSettingsLoadResult failed;
    std::error_code ec;
    // Tested separately so that a missing asset gets its own message. The error code form does not
    // throw, and a failed query also ends up here.
    if (!std::filesystem::exists(file, ec)) {
        failed.error = file.string() + ": the settings asset does not exist";
        return failed;
    }
    std::string text;
    switch (engine::ReadFileBounded(file.string(), MAX_SETTINGS_ASSET_BYTES, text, &failed.error)) {
        case engine::ReadOutcome::Ok:
            return ParseHalcyraSettings(text, file.string());
        // Keeps the text ReadFileBounded was given to fill; the two outcomes below replace it with
        // a general message.
        case engine::ReadOutcome::TooLarge:
            return failed;
        case engine::ReadOutcome::CannotOpen:
        case engine::ReadOutcome::ReadError:
            break;
    }
    failed.error = file.string() + ": cannot read the settings asset";
    return failed;
}

}  // namespace Brisko
