#include <nlohmann/json.hpp>

#include "platform/eventlog/EventLog.h"

namespace platform {
namespace {

nlohmann::ordered_json ToJson(const FieldValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::optional<FieldValue> FromJson(const nlohmann::ordered_json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        std::vector<std::string> list;
        for (const auto& e : j) {
            if (!e.is_string()) return std::nullopt;
            list.push_back(e.get<std::string>());
        }
        return list;
    }
    return std::nullopt;
}

}  // namespace

std::string ToJsonLine(const EventRecord& record) {
    // ordered_json keeps the fields in call order, as the in-memory record has them.
    nlohmann::ordered_json line;
    line["kind"] = record.kind;
    if (!record.name.empty()) line["name"] = record.name;
    if (!record.fields.empty()) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const auto& [key, value] : record.fields)
            fields[key] = ToJson(value);
        line["fields"] = std::move(fields);
    }
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<EventRecord> ParseJsonLine(std::string_view text) {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("kind") || !line["kind"].is_string()) return std::nullopt;
    EventRecord record;
    record.kind = line["kind"].get<std::string>();
    if (line.contains("name")) {
        if (!line["name"].is_string()) return std::nullopt;
        record.name = line["name"].get<std::string>();
    }
    if (line.contains("fields")) {
        if (!line["fields"].is_object()) return std::nullopt;
        for (const auto& [key, value] : line["fields"].items()) {
            std::optional<FieldValue> v = FromJson(value);
            if (!v) return std::nullopt;
            record.fields.emplace_back(key, std::move(*v));
        }
    }
    return record;
}

}  // namespace platform
