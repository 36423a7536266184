// The browser's opener: a new tab through window.open, with no handle back to this page. Only https
// links: a page has no store app to hand a market: link to.
#pragma once

#include <string>

#include "platform/links/LinkOpener.h"

namespace platform::links {

class TabLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};

}  // namespace platform::links
