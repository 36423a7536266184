/*
 * Sends each log line to standard error, to an optional file and to every Capture alive at that
 * moment. All of it shares one LogState behind one mutex, which the captures' own readers also
 * take. A Capture adds its address to the list when built and takes it out when destroyed, so it
 * holds just the lines written in between.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Recursive, so a thread that already holds the lock can enter the log again without
    // deadlocking.
    std::recursive_mutex mutex;
    bool console = true;
    std::ofstream file;
    // Not owned: each entry is valid because ~Capture removes it under the lock.
    std::vector<Log::Capture*> captures;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: lines may arrive during static teardown
    return *state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        // The precision gives the length, since a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(type) << message << '\n';
        // Flushed line by line, so that what was logged is out of the stream's buffer if the
        // program aborts.
        s.file.flush();
    }
    for (Capture* c : s.captures)
        c->entries_.push_back({type, std::string(message)});
}

bool Log::OpenFile(const std::string& path, std::string* error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first. If the new one
    // cannot be opened, no log file is in use afterwards.
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        if (error) *error = "cannot open log file " + path;
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
}

void Log::SetConsole(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

Log::Capture::Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Taking the lock means no Write on another thread can be adding to entries_ while this
    // capture goes away.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<LogEntry> Log::Capture::Entries() const {
    std::lock_guard lock(State().mutex);
    // The copy is made under the lock, so the caller can go through it while other threads keep
    // logging.
    return entries_;
}

std::vector<std::string> Log::Capture::Messages() const {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        out.push_back(e.message);
    return out;
}

std::vector<std::string> Log::Capture::Messages(LogType type) const {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

bool Log::Capture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

int Log::Capture::Count(std::string_view message) const {
    std::lock_guard lock(State().mutex);
    // Matches the whole message exactly, without the "[error] " style prefix, which is not stored
    // in entries.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.message == message; }));
}

void Log::Capture::Clear() {
    std::lock_guard lock(State().mutex);
    entries_.clear();
}

}  // namespace engine
