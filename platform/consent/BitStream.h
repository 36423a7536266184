// Fixed-width unsigned fields in a bit string, most significant bit first, as the TC string packs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::consent {

class BitWriter {
public:
    void Write(std::uint64_t value, int width);
    void WriteBool(bool value) { bits_.push_back(value); }
    const std::vector<bool>& Bits() const { return bits_; }

private:
    std::vector<bool> bits_;
};

class BitReader {
public:
    explicit BitReader(const std::vector<bool>& bits) : bits_(bits) {}

    // Nothing when the field runs past the end; the position then stays where it was.
    std::optional<std::uint64_t> Read(int width);
    std::size_t Position() const { return at_; }
    std::size_t Remaining() const { return bits_.size() - at_; }

private:
    const std::vector<bool>& bits_;
    std::size_t at_ = 0;
};

}  // namespace platform::consent
