#include "tools/levelcheck/Difficulty.h"

#include <cmath>

#include "game/levelgen/LevelGen.h"

namespace trailtown::levelcheck {

double Difficulty(const autoplay::LevelReport& r) {
    double score = r.crowds;
    score += 1.5 * r.crossings + r.detours + r.waits + (r.mustGiveWay ? 1.0 : 0.0);
    // Each obstacle kind is one more thing to read on the board.
    for (const std::string& m : r.mechanics)
        score += m == "cars" ? 0.0 : 0.75;
    // Search effort grows with every option of every crowd: count it by its order of magnitude.
    score += 0.5 * std::log2(1.0 + static_cast<double>(r.forecasts) / 100.0);
    score += 0.5 * (r.attempts > 1 ? r.attempts - 1 : 0);
    return score;
}

std::string Trivial(const autoplay::LevelReport& r) {
    if (!r.won || r.levelNumber < levelgen::NONTRIVIAL_FROM || !levelgen::IsGenerated(r.levelNumber))
        return {};
    if (r.mustGiveWay) return {};
    return "too easy: every crowd walks its shortest way at the common pace without meeting another";
}

}  // namespace trailtown::levelcheck
