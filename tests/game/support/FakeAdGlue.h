// Stands in for the ad glue: counts what the game asks for and grants the reward when told.
#pragma once

#include "game/flow/FlowLinks.h"

namespace gametest {

class FakeAdGlue : public trailtown::AdGlue {
public:
    FakeAdGlue() { current = this; }
    ~FakeAdGlue() override {
        if (current == this) current = nullptr;
    }
    void ShowInterstitial() override { ++interstitials; }
    void ShowRewardedVideo() override { ++rewardedVideos; }
    // The player watched to the end.
    void GrantReward() {
        if (onVideoSuccessReward) onVideoSuccessReward();
    }

    int interstitials = 0;
    int rewardedVideos = 0;
};

}  // namespace gametest
