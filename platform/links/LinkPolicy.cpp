/*
 * Judges a link by its text alone and words the reason when it is refused. RefusalReason tests
 * emptiness, length, characters and prefix in that order and returns at the first failure, so
 * SchemeOf only sees printable text of limited length. No state is kept between calls.
 */
#include <cctype>

#include "platform/links/LinkOpener.h"

namespace platform::links {
namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The scheme as a readable word for the log line, or a description when it is not one.
std::string SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    // Refusing a colon at 0 also keeps scheme[0] below in range.
    if (colon == std::string_view::npos || colon == 0) return "a link without a scheme";
    std::string_view scheme = url.substr(0, colon);
    bool word = std::isalpha(static_cast<unsigned char>(scheme[0])) && scheme.size() <= 32;
    for (char c : scheme)
        word = word && (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
    if (!word) return "a link without a scheme";
    // "JavaScript:x" becomes "a javascript: link".
    std::string lower;
    for (char c : scheme)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "a " + lower + ": link";
}

}  // namespace

std::optional<std::string> RefusalReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > MAX_LINK_LENGTH) return "the link is longer than " + std::to_string(MAX_LINK_LENGTH);
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Unsigned, so bytes from 0x80 up compare as large values, not negative ones.
        if (u <= 0x20 || u >= 0x7F) return "the link holds spaces, control or non-ASCII characters";
    }
    for (std::string_view allowed : {std::string_view("https://"), std::string_view("market://")})
        if (StartsWithNoCase(url, allowed)) {
            if (url.size() == allowed.size()) return "the link has nothing after " + std::string(allowed);
            return std::nullopt;
        }
    return "only https: and market: links are opened, not " + SchemeOf(url);
}

}  // namespace platform::links
