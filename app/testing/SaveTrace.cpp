/*
 * Traces the preference store as lines of JSON in a file opened for appending. Installing it opens
 * the file, records what the store holds and registers a save observer; after that a save adds one
 * line with the full contents as it begins and one with its outcome, paired by a running number.
 * Named events from other test code go into the same file. The descriptor and the counter are
 * shared by all the functions here, and without an open file nothing is written.
 */
#include "app/testing/SaveTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/prefs/PlayerPrefs.h"

namespace trailtown {
namespace {

// -1 means no trace is open; once opened, the file stays open until the process ends.
int g_traceFd = -1;
long long g_saves = 0;

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof(buf), "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Each value with its type, so that an int 5 and a text "5" differ.
std::string Snapshot(const engine::PrefsStore& store) {
    std::string out = "{";
    bool first = true;
    for (const std::string& key : store.Keys()) {
        if (!first) out += ", ";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        std::string value = engine::ToString(store.GetType(key));
        value += ':';
        value += store.GetRaw(key).value_or("");
        AppendQuoted(out, value);
    }
    return out + "}";
}

// One write(2) per line, straight to the kernel: a process killed right after it still leaves the line.
void WriteLine(const std::string& line) {
    if (g_traceFd < 0) return;
    std::string text = line + "\n";
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(g_traceFd, p, left);
        // A write interrupted before it wrote anything is retried, and a short one continues where
        // it stopped. Other errors drop the rest of the line silently, so tracing never fails the
        // save itself.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void OnSave(engine::SaveStage stage, const engine::PrefsStore& store, const engine::SaveResult* result) {
    if (stage == engine::SaveStage::Begin) {
        // Counted only at the beginning, so the outcome line that follows carries the same number.
        ++g_saves;
        WriteLine("{\"event\": \"begin\", \"save\": " + std::to_string(g_saves) +
                  ", \"values\": " + Snapshot(store) + "}");
        return;
    }
    // A missing result is reported as failed, with an empty error text.
    std::string line = "{\"event\": \"" + std::string(result && result->ok ? "ok" : "failed") +
                       "\", \"save\": " + std::to_string(g_saves) + ", \"error\": ";
    AppendQuoted(line, result ? result->error : "");
    WriteLine(line + "}");
}

}  // namespace

bool InstallSaveTraceFromEnvironment(std::string* error) {
    const char* path = std::getenv(SAVE_TRACE_ENV);
    if (!path || !*path) return true;
    // Appending keeps the lines of earlier runs, so a restarted program continues the same trace;
    // O_CLOEXEC keeps the descriptor out of programs it executes.
    g_traceFd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_traceFd < 0) {
        if (error) *error = std::string("cannot open the save trace: ") + std::strerror(errno);
        return false;
    }
    // Written before the observer is set, so the loaded contents precede the first traced save.
    WriteLine("{\"event\": \"loaded\", \"values\": " + Snapshot(engine::PlayerPrefs::Store()) + "}");
    engine::PlayerPrefs::SetSaveObserver(&OnSave);
    return true;
}

void TraceEvent(std::string_view event, std::string_view name) {
    if (g_traceFd < 0) return;
    std::string line = "{\"event\": ";
    AppendQuoted(line, event);
    line += ", \"name\": ";
    AppendQuoted(line, name);
    WriteLine(line + "}");
}

}  // namespace trailtown
