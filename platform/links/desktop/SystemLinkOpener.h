// The desktop's opener: starts `xdg-open LINK` (found on PATH) as a child process with the link as
// its one argument, never through a shell, its input from /dev/null. The child is reaped by a
// thread of its own, so no zombie is left behind.
#pragma once

#include <string>

#include "platform/links/LinkOpener.h"

namespace platform::links {

class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    bool Open(const std::string& url, std::string* error) override;

private:
    std::string program_;
};

}  // namespace platform::links
