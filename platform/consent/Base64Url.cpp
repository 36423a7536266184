/*
 * Packs bits into characters 6 at a time and unpacks them again. Decoding gives back whole
 * characters, so the zero bits that filled the last one come back as well.
 */
#include "platform/consent/Base64Url.h"

namespace platform::consent {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of ALPHABET; the two must change together.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64Url(const std::vector<bool>& bits) {
    std::string out;
    // Rounds up to whole characters: 8 bits give (8 + 5) / 6 = 2. The bits 10000000 become 100000
    // and 000000, written "gA".
    out.reserve((bits.size() + 5) / 6);
    for (std::size_t i = 0; i < bits.size(); i += 6) {
        int value = 0;
        for (std::size_t b = 0; b < 6; ++b)
            value = (value << 1) | ((i + b < bits.size() && bits[i + b]) ? 1 : 0);
        out.push_back(ALPHABET[static_cast<std::size_t>(value)]);
    }
    return out;
}

std::optional<std::vector<bool>> DecodeBase64Url(std::string_view text, std::size_t* badAt) {
    std::vector<bool> bits;
    bits.reserve(text.size() * 6);
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = ValueOf(text[i]);
        if (value < 0) {
            if (badAt) *badAt = i;
            return std::nullopt;
        }
        for (int b = 5; b >= 0; --b)
            bits.push_back(((value >> b) & 1) != 0);
    }
    return bits;
}

}  // namespace platform::consent
