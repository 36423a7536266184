/*
 * Parses absolute URIs into their parts and builds new ones with a longer path or query.
 * Uri::Parse cuts the text from the left at the scheme and authority, then splits the remainder
 * from its end, and ToString joins the stored parts again. The With methods and the UriHelper
 * functions return changed copies, so a Uri passed in stays as it was and calls can be chained.
 */
#include "sdk/core/UriHelper.h"

#include <cctype>

namespace Brisko {
namespace {

bool IsSchemeChar(char c) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // may hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Characters that may not appear unescaped anywhere in a URI.
bool IsForbidden(char c) {
    auto u = static_cast<unsigned char>(c);
    // Covers control characters, the space, DEL and every non-ASCII byte, so such text has to
    // arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f) return true;
    switch (c) {
        case '"':
        case '<':
        case '>':
        case '\\':
        case '^':
        case '`':
        case '{':
        case '|':
        case '}':
            return true;
        default:
            return false;
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns false so that a failing check can report and leave in one statement; a null error drops
// the message.
bool SetError(std::string* error, const char* message) {
    if (error) *error = message;
    return false;
}

// Lower-cases the host and checks the port of an authority ([userinfo@]host[:port]).
bool NormalizeAuthority(std::string_view authority, std::string& out, std::string* error) {
    // The last '@' ends the user info, which keeps that '@' and its letter case.
    std::size_t at = authority.rfind('@');
    std::string_view userInfo =
        at == std::string_view::npos ? std::string_view() : authority.substr(0, at + 1);
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view host = hostPort;
    std::string_view port;
    bool hasPort = false;
    // A bracketed host holds colons of its own, so the port is looked for only after the ']':
    // "[::1]:8080" gives host "[::1]" and port "8080".
    if (!hostPort.empty() && hostPort.front() == '[') {
        std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return SetError(error, "unclosed '[' in the host");
        host = hostPort.substr(0, close + 1);
        std::string_view rest = hostPort.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return SetError(error, "unexpected text after the host");
            port = rest.substr(1);
            hasPort = true;
        }
    } else if (std::size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
        hasPort = true;
    }
    if (host.empty() || host == "[]") return SetError(error, "the host is empty");
    if (hasPort) {
        // Five digits at most keep the value at 99999 or below, so it cannot overflow before the
        // range check. A colon with nothing after it is refused.
        bool digits = !port.empty() && port.size() <= 5;
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
            if (digits) value = value * 10 + (c - '0');
        }
        if (!digits || value > 65535) return SetError(error, "the port is not a number from 0 to 65535");
    }
    out.assign(userInfo);
    out += Lower(host);
    // Adds the colon and port as written: "Example:080" becomes "example:080", with no default
    // port removed.
    if (hostPort.size() > host.size()) out.append(hostPort.substr(host.size()));
    return true;
}

}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text, std::string* error) {
    for (char c : text) {
        if (IsForbidden(c)) {
            SetError(error, "the text contains characters that cannot be part of a URI");
            return std::nullopt;
        }
    }
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        SetError(error, "the text is not an absolute URI");
        return std::nullopt;
    }
    for (char c : text.substr(0, colon)) {
        if (!IsSchemeChar(c)) {
            SetError(error, "the text is not an absolute URI");
            return std::nullopt;
        }
    }
    // Requires an authority, so a form such as "mailto:x" is refused although its scheme is valid.
    if (text.substr(colon, 3) != "://") {
        SetError(error, "the text is not an absolute URI");
        return std::nullopt;
    }
    Uri uri;
    uri.scheme_ = Lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 3);

    // With none of these characters present, authorityEnd is npos and substr takes the whole rest
    // as the authority.
    std::size_t authorityEnd = rest.find_first_of("/?#");
    if (!NormalizeAuthority(rest.substr(0, authorityEnd), uri.authority_, error)) return std::nullopt;
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    // The fragment is cut off before the query is sought, because a '?' after '#' belongs to the
    // fragment: "/a#b?c" has the fragment "b?c" and no query.
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        uri.fragment_ = std::string(rest.substr(hash + 1));
        uri.hasFragment_ = true;
        rest = rest.substr(0, hash);
    }
    if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
        uri.query_ = std::string(rest.substr(question + 1));
        uri.hasQuery_ = true;
        rest = rest.substr(0, question);
    }
    uri.path_ = rest.empty() ? "/" : std::string(rest);
    return uri;
}

std::string Uri::ToString() const {
    // The flags, not the text, decide on the separators, so a URI that ended in a bare "?" or "#"
    // keeps it.
    std::string out = scheme_ + "://" + authority_ + path_;
    if (hasQuery_) out += "?" + query_;
    if (hasFragment_) out += "#" + fragment_;
    return out;
}

Uri Uri::WithPath(std::string path) const {
    Uri copy = *this;
    // Keeps the path starting with "/", without which it would run into the authority in ToString.
    copy.path_ = path.empty() || path.front() != '/' ? "/" + path : std::move(path);
    return copy;
}

Uri Uri::WithQuery(std::string query) const {
    Uri copy = *this;
    // Must be read before the move below empties the argument. An empty query also removes the
    // "?".
    copy.hasQuery_ = !query.empty();
    copy.query_ = std::move(query);
    return copy;
}

std::optional<Uri> UriHelper::CreateUri(std::string_view uri) {
    return Uri::Parse(uri);
}

std::optional<Uri> UriHelper::CreateUri(std::string_view uri, const std::vector<std::string>& paths) {
    std::optional<Uri> parsed = CreateUri(uri);
    if (!parsed) return std::nullopt;
    return AddPaths(*parsed, paths);
}

// "/v1/" plus "/users" gives "/v1/users". Repeated slashes at the joint collapse into one, and an
// empty path leaves a trailing "/".
Uri UriHelper::AddPath(const Uri& uri, std::string_view path) {
    std::string base = uri.Path();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::size_t start = path.find_first_not_of('/');
    std::string_view tail = start == std::string_view::npos ? std::string_view() : path.substr(start);
    return uri.WithPath(base + "/" + std::string(tail));
}

// Adds the paths in list order; an empty list returns an equal copy.
Uri UriHelper::AddPaths(const Uri& uri, const std::vector<std::string>& paths) {
    Uri result = uri;
    for (const std::string& path : paths)
        result = AddPath(result, path);
    return result;
}

Uri UriHelper::AddQuery(const Uri& uri, std::string_view key, std::string_view value) {
    std::string pair = EscapeDataString(key) + "=" + EscapeDataString(value);
    // Tests the text rather than the flag, so a URI ending in a bare "?" does not get a leading
    // "&".
    if (uri.Query().empty()) return uri.WithQuery(pair);
    return uri.WithQuery(uri.Query() + "&" + pair);
}

std::string UriHelper::EscapeDataString(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: '/' is 0x2F and
            // becomes "%2F". A multi-byte UTF-8 character yields one such triple per byte.
            out += HEX[u >> 4];
            out += HEX[u & 0x0f];
        }
    }
    return out;
}

}  // namespace Brisko
