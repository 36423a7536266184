// After which levels an interstitial is due: the level index (not the player-facing number) 10, 13,
// 16, 19, ... and on past the wrap of the level list.
#pragma once

namespace trailtown {

// `levelIndex` is the stored index of the level just won or failed.
constexpr bool InterstitialDueAfter(long long levelIndex) {
    return levelIndex + 1 > 10 && (levelIndex - 10) % 3 == 0;
}

}  // namespace trailtown
