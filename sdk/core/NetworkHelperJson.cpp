// Kept apart from NetworkHelper.cpp so the JSON headers are compiled in one file only.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/text/NumberChars.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/NetworkHelper.h"

namespace Brisko {
namespace {

// The answer is two levels deep. Deeper nesting is refused as it is read: a body of nothing but
// brackets would otherwise cost dozens of bytes of memory per byte.
constexpr int MAX_DEPTH = 64;
struct TooDeep {};

bool ReadText(const nlohmann::json& object, const char* name, std::string& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        out.clear();
        return true;
    }
    if (!it->is_string()) {
        error = std::string("the member data.") + name + " is not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A limit's number, from a JSON number or from text that holds one (the record's other members are
// text, so a server may well send these as text too). Empty with `problem` set when it is neither.
std::optional<double> LimitNumber(const nlohmann::json& value, const char*& problem) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        double number = 0;
        auto [end, ec] = engine::ParseFloating(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    problem = "not a number";
    return std::nullopt;
}

// Absent, null, zero and negative switch the limit off. Anything else that is not a usable number is
// logged with the member's name and switches it off too: one bad member must not cost the ad ids.
template <class T>
T ReadLimit(const nlohmann::json& object, const char* name, bool whole) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return 0;
    const char* problem = nullptr;
    std::optional<double> number = LimitNumber(*it, problem);
    if (number && !std::isfinite(*number)) {
        problem = "not a finite number";
    } else if (number && *number <= 0) {
        return 0;
    } else if (number && whole && *number != std::floor(*number)) {
        problem = "not a whole number";
    } else if (number && *number > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        problem = "too large";
    } else if (number) {
        return static_cast<T>(*number);
    }
    HalcyraLogger::Warn(std::string("Ignoring the app setting data.") + name + ": " + problem +
                        "; that limit is off.");
    return 0;
}

}  // namespace

bool NetworkHelper::DeserializeJsonContent(std::string_view content, AppSettingsData& result,
                                           std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(content, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth >= MAX_DEPTH) throw TooDeep{};  // depth counts from 0 at the outermost value
            return true;
        });
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the answer is not valid JSON (") + e.what() + ")";
        return false;
    } catch (const TooDeep&) {
        error = "the answer is nested more than " + std::to_string(MAX_DEPTH) + " levels deep";
        return false;
    }
    if (!root.is_object()) {
        error = "the answer is not a JSON object";
        return false;
    }
    AppSettingsData decoded;
    auto data = root.find("data");
    if (data != root.end() && !data->is_null()) {
        if (!data->is_object()) {
            error = "the member data is not an object";
            return false;
        }
        AppSettingsData::Data fields;
        const std::pair<const char*, std::string*> members[] = {
            {"maxISAdUI", &fields.maxISAdUI}, {"maxRVAdUI", &fields.maxRVAdUI},
            {"maxBNAdUI", &fields.maxBNAdUI}, {"apsAppId", &fields.apsAppId},
            {"apsISId", &fields.apsISId},     {"apsRVId", &fields.apsRVId},
            {"apsBNId", &fields.apsBNId},     {"playOnKey", &fields.playOnKey},
            {"storeId", &fields.storeId},     {"advertyKey", &fields.advertyKey},
        };
        for (const auto& [name, target] : members)
            if (!ReadText(*data, name, *target, error)) return false;
        fields.interstitialMaxPerSession = ReadLimit<std::int32_t>(*data, "interstitialMaxPerSession", true);
        fields.interstitialMaxPerDay = ReadLimit<std::int32_t>(*data, "interstitialMaxPerDay", true);
        fields.interstitialCooldownAfterRewardedSeconds =
            ReadLimit<float>(*data, "interstitialCooldownAfterRewardedSeconds", false);
        fields.interstitialMinCompletedLevel =
            ReadLimit<std::int32_t>(*data, "interstitialMinCompletedLevel", true);
        decoded.data = std::move(fields);
    }
    result = std::move(decoded);
    return true;
}

}  // namespace Brisko
