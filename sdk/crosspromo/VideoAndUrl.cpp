/*
 * Cuts the app id out of a store link: "details?id=com.a.b" gives "com.a.b".
 */
#include "sdk/crosspromo/VideoAndUrl.h"

namespace Brisko {

std::optional<std::string> VideoAndUrl::bundleID() const {
    static constexpr std::string_view ID_QUERY = "?id=";
    std::size_t at = androidUrl.find(ID_QUERY);
    if (at == std::string::npos) return std::nullopt;
    return androidUrl.substr(at + ID_QUERY.size());
}

}  // namespace Brisko
