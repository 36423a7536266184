// The opener of headless runs and tests: records each link (kind "openLink", field "url") in an
// EventLog, in memory and, when a data directory is given, as JSON Lines in "opened-links.jsonl".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/eventlog/EventLog.h"
#include "platform/links/LinkOpener.h"

namespace platform::links {

class RecordingLinkOpener final : public LinkOpener {
public:
    static constexpr const char* LOG_FILE_NAME = "opened-links.jsonl";

    // Empty: memory only.
    explicit RecordingLinkOpener(const std::filesystem::path& dataDirectory = {});

    bool Open(const std::string& url, std::string* error) override;

    std::vector<std::string> Links() const;
    const EventLog& Log() const { return log_; }

private:
    EventLog log_;
};

}  // namespace platform::links
