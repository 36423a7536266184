// Opening a link with the system (the store app or the browser). OpenLink hands only https: and
// market: links to the installed opener; anything else is refused with a warning line, so a link
// that came in with data (a promotion list, a server answer) can never open a file, run a script or
// reach a program through a scheme handler. Until an opener is installed, links are recorded in
// memory only: tests and headless runs never start another program.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::links {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // The link has passed the policy. False, with a reason in *error, when it could not be handed on.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

// Longer links are refused; no store link comes near this.
inline constexpr std::size_t MAX_LINK_LENGTH = 2048;

// Why this link may not be opened, or nullopt when it may: an https:// or market:// link (scheme in
// any case) of printable ASCII without spaces, at most MAX_LINK_LENGTH long, with something after
// the "//".
std::optional<std::string> RefusalReason(std::string_view url);

// The opener until one is installed: keeps each link in memory and starts nothing.
class MemoryLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
    std::vector<std::string> Links() const { return links_; }

private:
    std::vector<std::string> links_;
};

// Empty: back to a MemoryLinkOpener. Main thread.
void InstallOpener(std::shared_ptr<LinkOpener> opener);
std::shared_ptr<LinkOpener> InstalledOpener();

// Hands the link to the installed opener when the policy allows it. Logs "Opening link ..." or why
// it was refused or failed; true when it was handed on. Main thread.
bool OpenLink(std::string_view url);

}  // namespace platform::links
