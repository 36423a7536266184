// The TC string's alphabet: base64url (RFC 4648 section 5) without padding, read as a bit string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::consent {

// Bits, most significant first, 6 to a character; the last character is filled with zero bits.
std::string EncodeBase64Url(const std::vector<bool>& bits);
// The bits of every character, or nothing when a character is outside the alphabet ('=' included).
std::optional<std::vector<bool>> DecodeBase64Url(std::string_view text, std::size_t* badAt = nullptr);

}  // namespace platform::consent
