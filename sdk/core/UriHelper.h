/// \file
/// Absolute URIs (scheme://authority/path?query#fragment) and the SDK's ways of building them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brisko {

class Uri {
public:
    /// Parses an absolute URI. Scheme and host are lower-cased; an empty path becomes "/".
    /// Spaces, control characters and other text that cannot be part of a URI are rejected.
    static std::optional<Uri> Parse(std::string_view text, std::string* error = nullptr);

    const std::string& Scheme() const { return scheme_; }
    const std::string& Authority() const { return authority_; }
    const std::string& Path() const { return path_; }
    const std::string& Query() const { return query_; }  ///< without the "?"
    const std::string& Fragment() const { return fragment_; }

    std::string ToString() const;

    Uri WithPath(std::string path) const;
    Uri WithQuery(std::string query) const;

    bool operator==(const Uri&) const = default;

private:
    Uri() = default;
    std::string scheme_;
    std::string authority_;
    std::string path_ = "/";
    std::string query_;
    bool hasQuery_ = false;
    std::string fragment_;
    bool hasFragment_ = false;
};

class UriHelper {
public:
    static std::optional<Uri> CreateUri(std::string_view uri);
    static std::optional<Uri> CreateUri(std::string_view uri, const std::vector<std::string>& paths);

    /// The path with its trailing "/" removed, then "/", then `path` without its leading "/".
    static Uri AddPath(const Uri& uri, std::string_view path);
    static Uri AddPaths(const Uri& uri, const std::vector<std::string>& paths);

    /// Appends key=value to the query ("?" when it was empty, "&" otherwise). Key and value are
    /// percent-encoded, so outside text cannot add parameters or end the query.
    static Uri AddQuery(const Uri& uri, std::string_view key, std::string_view value);

    /// Keeps A-Z a-z 0-9 - . _ ~ and writes every other byte as %XX.
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace Brisko
