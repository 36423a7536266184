/*
 * Appends each link to an event log and rebuilds the list from that log on request, so there is no
 * second copy to keep in step.
 */
#include "platform/links/standin/RecordingLinkOpener.h"

#include <variant>

namespace platform::links {

RecordingLinkOpener::RecordingLinkOpener(const std::filesystem::path& dataDirectory) {
    if (!dataDirectory.empty()) log_.OpenFile(dataDirectory / LOG_FILE_NAME);
}

bool RecordingLinkOpener::Open(const std::string& url, std::string*) {
    log_.Append({"openLink", "", {{"url", url}}});
    return true;
}

std::vector<std::string> RecordingLinkOpener::Links() const {
    std::vector<std::string> out;
    // Records whose url is absent or not a string are skipped; std::get would throw on another
    // type.
    for (const EventRecord& r : log_.Records("openLink"))
        if (const FieldValue* url = r.Find("url"); url && std::holds_alternative<std::string>(*url))
            out.push_back(std::get<std::string>(*url));
    return out;
}

}  // namespace platform::links
