#include "platform/links/browser/TabLinkOpener.h"

#include <emscripten.h>

#include <cctype>

namespace platform::links {
namespace {

// noopener: the new tab cannot reach this page, and window.open then returns null whether or not the
// tab opened, so a blocked pop-up cannot be told apart. A throw (no window) can.
EM_JS(int, trailtown_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // clang-format on
        return 1;
    } catch (e) {
        return 0;
    }
});

bool IsHttps(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

bool TabLinkOpener::Open(const std::string& url, std::string* error) {
    if (!IsHttps(url)) {
        if (error) *error = "a browser opens https links only";
        return false;
    }
    if (trailtown_open_tab(url.c_str()) == 0) {
        if (error) *error = "the browser refused to open a tab";
        return false;
    }
    return true;
}

}  // namespace platform::links
