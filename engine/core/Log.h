// Log channels (plain, warning, error) with an optional log file and capture for tests.
// Thread-safe: lines may come from any thread. Messages are written exactly as given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Write(LogType type, std::string_view message);

    // Also writes every line to this file (appending). Returns false with a reason when it cannot open.
    static bool OpenFile(const std::string& path, std::string* error = nullptr);
    static void CloseFile();
    // Standard error sink; on by default.
    static void SetConsole(bool enabled);

    // Collects every line written while it lives (nesting allowed). Console output stays as set.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<LogEntry> Entries() const;
        std::vector<std::string> Messages() const;
        std::vector<std::string> Messages(LogType type) const;
        bool Contains(std::string_view message) const;
        int Count(std::string_view message) const;
        void Clear();

    private:
        friend class Log;
        std::vector<LogEntry> entries_;
    };
};

}  // namespace engine
