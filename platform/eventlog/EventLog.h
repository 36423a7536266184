// What a vendor stand-in was asked to do, one record per call: kept in memory for tests and, when a
// file is given, appended to it as JSON Lines (one object per line, flushed at once). Any thread.
// Holds no secrets: callers record that a key was given, never the key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using FieldValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;
using Fields = std::vector<std::pair<std::string, FieldValue>>;

struct EventRecord {
    std::string kind;  // what was called, e.g. "event", "adRevenue", "init"
    std::string name;  // the event's name; empty for calls without one
    Fields fields;

    const FieldValue* Find(std::string_view key) const;
    bool operator==(const EventRecord&) const = default;
};

// {"kind":..., "name":..., "fields":{...}}; "name" and "fields" left out when empty.
std::string ToJsonLine(const EventRecord& record);
std::optional<EventRecord> ParseJsonLine(std::string_view line);

class EventLog {
public:
    // Memory only until a file is opened.
    EventLog() = default;

    // Appends from now on to `file` (its directories are created). False, with the reason in
    // LastError(), when it cannot be opened; the in-memory list keeps working either way.
    bool OpenFile(const std::filesystem::path& file);
    std::filesystem::path File() const;

    void Append(EventRecord record);
    std::vector<EventRecord> Records() const;
    std::vector<EventRecord> Records(std::string_view kind) const;
    void Clear();  // the in-memory list only
    std::string LastError() const;

private:
    mutable std::mutex mutex_;
    std::vector<EventRecord> records_;
    std::filesystem::path file_;
    std::string lastError_;
};

}  // namespace platform
