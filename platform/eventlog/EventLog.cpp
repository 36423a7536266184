#include "platform/eventlog/EventLog.h"

#include <fstream>
#include <system_error>

namespace platform {

const FieldValue* EventRecord::Find(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

bool EventLog::OpenFile(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream probe(file, std::ios::app);
    if (!probe) {
        lastError_ = "cannot open event log '" + file.string() + "'";
        file_.clear();
        return false;
    }
    file_ = file;
    lastError_.clear();
    return true;
}

std::filesystem::path EventLog::File() const {
    std::lock_guard lock(mutex_);
    return file_;
}

void EventLog::Append(EventRecord record) {
    std::lock_guard lock(mutex_);
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app);
        out << ToJsonLine(record) << '\n';
        out.flush();
        if (!out) lastError_ = "cannot write event log '" + file_.string() + "'";
    }
    records_.push_back(std::move(record));
}

std::vector<EventRecord> EventLog::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<EventRecord> EventLog::Records(std::string_view kind) const {
    std::lock_guard lock(mutex_);
    std::vector<EventRecord> out;
    for (const EventRecord& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

void EventLog::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

std::string EventLog::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace platform
