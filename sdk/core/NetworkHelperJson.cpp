// Kept apart from NetworkHelper.cpp so the JSON headers are compiled in one file only.
#include <nlohmann/json.hpp>

#include <utility>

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
        decoded.data = std::move(fields);
    }
    result = std::move(decoded);
    return true;
}

}  // namespace Brisko
