/*
 * Holds the process's one installed opener and sends links through it. OpenLink asks RefusalReason
 * first, so only a link that passes reaches Open.
 */
#include <utility>

#include "engine/core/Log.h"
#include "platform/links/LinkOpener.h"

namespace platform::links {
namespace {

std::shared_ptr<LinkOpener>& Installed() {
    static std::shared_ptr<LinkOpener> opener = std::make_shared<MemoryLinkOpener>();
    return opener;
}

}  // namespace

bool MemoryLinkOpener::Open(const std::string& url, std::string*) {
    links_.push_back(url);
    return true;
}

void InstallOpener(std::shared_ptr<LinkOpener> opener) {
    // An empty pointer is replaced here, which lets OpenLink call through Installed() without a
    // null check.
    Installed() = opener ? std::move(opener) : std::make_shared<MemoryLinkOpener>();
}

std::shared_ptr<LinkOpener> InstalledOpener() {
    return Installed();
}

bool OpenLink(std::string_view url) {
    if (auto why = RefusalReason(url)) {
        engine::Log::Warning("Link not opened: " + *why);
        return false;
    }
    // Open takes a std::string, so the view is copied once for both the log and the call.
    std::string link(url);
    engine::Log::Info("Opening link " + link);
    std::string error;
    if (!Installed()->Open(link, &error)) {
        engine::Log::Error("Link not opened: " + error);
        return false;
    }
    return true;
}

}  // namespace platform::links
