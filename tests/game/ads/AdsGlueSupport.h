// The game's ad glue in a scene of its own, against the real ads manager over the scripted mediation
// stand-in: the bridge's scene start starts the ads manager, the test says when ads load, show,
// pay and close.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/ADS_Manager.h"
#include "game/ads/Halcyra_ADS_Manager.h"
#include "tests/sdk/support/AdsWorld.h"
#include "tests/sdk/support/TempDir.h"

namespace adstest {

class AdsGlueWorld : public sdk_test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        engine::PlayerPrefs::SetPath((dir_.Path() / "prefs.sqlite").string());
        engine::PlayerPrefs::DeleteAll();
        mediation_->FireSdkInitialized();
        AddGlue();
        Step(0.25f, 20);  // the bridge's start, then the ad types one second apart
        ASSERT_TRUE(trailtown::ADS_Manager::instance);
        ASSERT_TRUE(trailtown::Halcyra_ADS_Manager::instance);
    }
    void TearDown() override {
        trailtown::AdGlue::onVideoSuccessReward = nullptr;
        AdsWorld::TearDown();
    }

    // The two glue objects, as a load of "GamePlay" brings them.
    static void AddGlue() {
        engine::GameObject::Create("ADS_Manager")->AddComponent<trailtown::ADS_Manager>();
        engine::GameObject::Create("Halcyra_ADS_Manager")->AddComponent<trailtown::Halcyra_ADS_Manager>();
    }
    static trailtown::ADS_Manager& Glue() { return *trailtown::ADS_Manager::instance; }

    // What the game does before asking: its handler into the slot.
    static void Ask(trailtown::AdGlue::OnVideoSuccessReward handler) {
        trailtown::AdGlue::onVideoSuccessReward = std::move(handler);
        Glue().ShowRewardedVideo();
    }
    void Reward() { mediation_->FireReward(sdk_test::AD_RV_UNIT, {"coins", 1}); }
    void Closed(sdk_test::AdFormat format) {
        mediation_->FireHidden(
            format, format == sdk_test::AdFormat::Interstitial ? sdk_test::AD_IS_UNIT : sdk_test::AD_RV_UNIT);
    }

    sdk_test::TempDir dir_;
};

}  // namespace adstest
