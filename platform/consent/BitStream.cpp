/*
 * Moves fixed-width fields in and out of a bit vector. Write drops the bits of a value above its
 * width, so a range check has to come before it.
 */
#include "platform/consent/BitStream.h"

namespace platform::consent {

void BitWriter::Write(std::uint64_t value, int width) {
    for (int b = width - 1; b >= 0; --b)
        bits_.push_back(((value >> b) & 1u) != 0);
}

std::optional<std::uint64_t> BitReader::Read(int width) {
    if (width < 0 || static_cast<std::size_t>(width) > Remaining()) return std::nullopt;
    std::uint64_t value = 0;
    for (int b = 0; b < width; ++b)
        value = (value << 1) | (bits_[at_++] ? 1u : 0u);
    return value;
}

}  // namespace platform::consent
