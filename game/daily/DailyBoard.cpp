#include "game/daily/DailyBoard.h"

#include <string>

#include "game/daily/DailyDate.h"
#include "game/daily/DailyRejected.h"

namespace trailtown::daily {

namespace {

// Variants a day may go through; more than the checker has ever rejected for one day.
constexpr int MAX_VARIANTS = 8;

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t DailySeed(int day, int variant) {
    // Apart from the levels' seeds (version << 48 ^ number << 16): a tag in the top bits.
    const std::uint64_t tag = 0xDA11ull << 48;
    return Mix(tag ^ (static_cast<std::uint64_t>(levelgen::GENERATOR_VERSION) << 40) ^
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 8) ^
               static_cast<std::uint64_t>(variant));
}

int DailyShape(int day) {
    return SHAPE_FIRST +
           static_cast<int>(DailySeed(day) % static_cast<std::uint64_t>(SHAPE_LAST - SHAPE_FIRST + 1));
}

int DailyVariant(int day) {
    const int key = DateKey(day);
    int variant = 0;
    while (variant + 1 < MAX_VARIANTS && RejectedDay(key, variant))
        ++variant;
    return variant;
}

levelgen::GenLevel DailyBoard(int day) {
    const int key = DateKey(day);
    const int variant = DailyVariant(day);
    // Variant 0's seed picks the shape; the board's dice are the variant's own.
    levelgen::GenLevel level = levelgen::GenerateSeeded(DailyShape(day), DailySeed(day, variant + 1));
    level.name = "Daily" + std::to_string(key);
    return level;
}

}  // namespace trailtown::daily
