// The ad glue end to end in the real "GamePlay" scene, with the real publisher SDK over the simulated
// ad network and the ads drawn by the overlay: a player wins and collects by a rewarded video, fails
// and skips by one, refills lives by one, and meets interstitials after Next and Retry on the levels
// of the rule. Every tap goes through the pointer, on the interface as drawn.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "AdsPlaythroughSupport.h"
#include "engine/core/GameObject.h"
#include "game/ads/ADS_Manager.h"
#include "game/flow/NeedleBands.h"

namespace {

using namespace adstest;

// The reward arrives while the video is still on screen: the stored progress changes before the ad
// is closed, so the order of the waits below matters.
TEST_F(AdsPlaythrough, WinCollectByARewardedVideoPaysTheNeedleBandAndLoadsTheNextLevel) {
    StartLevel(0);
    // Kept as a plain address so that the end of the test can check that the same glue object
    // survived the scene reload.
    trailtown::ADS_Manager* glue = trailtown::ADS_Manager::instance.Get();
    ASSERT_NE(glue, nullptr);
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600)) << "the ads manager never got going";
    // Screen rectangles grow upwards from the bottom edge, which is why a y below 1 means the
    // banner touches the bottom.
    engine::ui::UiRect banner = overlay_->BannerScreenRect(Units().AOS_BN_AdUnitID);
    EXPECT_FALSE(banner.Empty()) << "the banner shows from the start";
    EXPECT_LT(banner.y, 1.0f) << "at the bottom of the screen";

    WinTheFirstBoard();
    // After the reload this pointer serves only as an address for Reloaded to compare with. Its
    // labels and buttons must be read before that.
    GameController* game = GameController::instance.Get();
    EXPECT_EQ(Progression("Complete"), std::vector<std::string>{"Level_1"});
    // The needle swings; the player presses while it points at a band.
    ASSERT_TRUE(IdleUntil(
        [&] { return trailtown::BandAt(game->CoinPointer->transform->GetEulerAngles().z).has_value(); },
        600));
    // Tapped straight after the needle check, with no idle frames between, because the needle
    // keeps swinging and could leave the band.
    TapPixel(CentreOf(game->collectButton->gameObject));
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    // The amount depends on the frame of the tap, so it is taken from the label and not fixed
    // here. The stored coins and the next scene's label must both match it.
    const int promised = std::stoi(game->CoinTXT->text);
    EXPECT_GE(promised, 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 0) << "nothing before the video has run";

    // The fallback of 1 is the level just played, so a missing key cannot pass for progress.
    ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("CurrentLevel", 1) == 2; }, 400));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), promised) << "the band the needle stopped on";
    // LevelIndex counts from 0 and CurrentLevel from 1, so level 2 is index 1.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 0), 1);
    CloseTheAd();
    ASSERT_TRUE(Reloaded(game));
    // Reloaded returns as soon as a new controller is registered. Two more frames pass before its
    // labels and crowds are read.
    Idle(2);
    EXPECT_EQ(GameController::instance->LevelDisplay->text, "Level-02");
    EXPECT_EQ(GameController::instance->CoinDisplay->text, std::to_string(promised));
    EXPECT_EQ(Crowds().size(), 2u);
    EXPECT_EQ(trailtown::ADS_Manager::instance.Get(), glue) << "one glue for the whole run";
    EXPECT_EQ(world->FindObjectsOfType<trailtown::ADS_Manager>().size(), 1u);
    // The recorder belongs to the fixture and not to the scene, so it holds the start events from
    // both sides of the reload.
    EXPECT_EQ(Progression("Start"), (std::vector<std::string>{"Level_1", "Level_2"}));
    EXPECT_EQ(log.Count("Collect multiple Coin -------"), 1);
}

TEST_F(AdsPlaythrough, FailSkipByARewardedVideoSkipsTheLevelWithoutCoins) {
    StartLevel(1);
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));
    // Both crowds turn into the cross road towards each other.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 0), At(3.5f, 0), At(-3.5f, 0), At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    // This trail runs along z = 0 from x = 3.5 to -3.5 and back, while the first one runs from
    // -3.5 to 3.5 and back, so the crowds share that stretch in opposite directions. Each trail
    // still ends at z = 7.8 on its own side.
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 0), At(-3.5f, 0), At(3.5f, 0), At(3.5f, 7.8f)});
    ASSERT_TRUE(IdleUntil([] { return GameController::instance->FailPanel->ActiveSelf(); }, 1500))
        << "the crowds never met";
    GameController* game = GameController::instance.Get();
    Idle(150);  // three real seconds: long enough for a second crash's panel, had it been scheduled
    EXPECT_EQ(Progression("Fail"), (std::vector<std::string>{"Level_2"}))
        << "both crowds crash, one level fails";
    EXPECT_EQ(log.Count("Game over popup"), 1);
    EXPECT_EQ(LivesManager::instance->lives, 4);

    TapPixel(CentreOf(game->SkipButton->gameObject));
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    // Opening the video must not advance the level; only the reward may do that.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 2);
    ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("CurrentLevel", 0) == 3; }, 400))
        << "the video's reward never came";
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 0) << "a skip pays nothing";
    // The reload is awaited under the open ad, unlike in the collect test. The overlay has to
    // outlive the scene for CloseTheAd to work afterwards.
    ASSERT_TRUE(Reloaded(game));
    CloseTheAd();
    Idle(2);
    EXPECT_EQ(GameController::instance->LevelDisplay->text, "Level-03");
    // The time scale is global and not part of the scene, so a value left behind by the old level
    // would carry over into the new one.
    EXPECT_EQ(engine::Time::GetTimeScale(), 1);
    EXPECT_EQ(LivesManager::instance->lives, 4) << "the skip spends no life";
}

TEST_F(AdsPlaythrough, WithNoLivesLeftTheRefillVideoRestoresFive) {
    // Stored before the scene starts, so that the level opens with no lives and the refill popup
    // is up without a failure first.
    gametest::StoreLivesNow(*clock, 0);
    StartLevel(0);
    GameController* game = GameController::instance.Get();
    ASSERT_TRUE(game->RefillLives->ActiveSelf());
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));

    TapPixel(CentreOf(trailtown::PopupRefillLives::instance->adBtn->gameObject));
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    // The fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 0);
    ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("Lives", -1) == 5; }, 400));
    ASSERT_TRUE(Reloaded(game));
    CloseTheAd();
    Idle(2);
    EXPECT_EQ(LivesManager::instance->lives, 5);
    EXPECT_FALSE(GameController::instance->RefillLives->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), 0) << "the same level again";
}

TEST_F(AdsPlaythrough, NextOnTheLevelsNineToThirteenShowsInterstitialsAfterTenAndThirteenOnly) {
    StartLevel(9);
    std::vector<int> shownAfter;
    // Each pass leaves through Next, so the index must rise by exactly one. The check at the top
    // of the loop catches a level that was skipped or repeated.
    for (int index = 9; index <= 13; ++index) {
        ASSERT_EQ(GameController::instance->levelIndexNum, index);
        // Past the ads manager's pacing, so that every interstitial the glue asks for can show.
        double ready = Now() + 31;
        // The wait is counted afresh in each pass. At 50 frames a second, 31 seconds take 1550
        // frames, so the limit of 2000 leaves 450 for the next ad to load.
        ASSERT_TRUE(IdleUntil([&] { return Now() >= ready && InterstitialReady(); }, 2000));
        GameController* game = GameController::instance.Get();
        // Called directly, without winning the board, since only the ad rule and the move to the
        // next level are under test.
        game->NextBTN();
        Idle();
        if (OnScreen() == AdFormat::Interstitial) {
            shownAfter.push_back(index);
            CloseTheAd();
        }
        ASSERT_TRUE(Reloaded(game));
        Idle(2);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{10, 13}));
    std::vector<std::string> numbers;
    // The prefix is 31 characters long, counting its two trailing spaces, so the cut leaves only
    // the number.
    for (const std::string& line : log.Messages())
        if (line.starts_with("Level Number Form Ads Manager  ")) numbers.push_back(line.substr(31));
    EXPECT_EQ(numbers, (std::vector<std::string>{"10", "11", "12", "13", "14"}));
    EXPECT_EQ(log.Count("Show INS"), 2);
}

struct RetryCase {
    int levelIndex;
    bool interstitial;
};

// As a parameterised test, each level gets its own SetUp, so no ad shown for one case can affect
// the pacing of the next.
class AdsRetry : public AdsPlaythrough, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdsRetry, RetryShowsAnInterstitialOnlyOnTheLevelsOfTheRule) {
    StartLevel(GetParam().levelIndex);
    // Measured from the zero of the world's clock, since no interstitial has been shown yet in
    // this test.
    ASSERT_TRUE(IdleUntil([&] { return Now() >= 31 && InterstitialReady(); }, 2000));
    GameController* game = GameController::instance.Get();
    // Fails the level without a crash. The panel comes some frames later, hence the wait before
    // the tap.
    game->GameOverPanel();
    ASSERT_TRUE(IdleUntil([&] { return game->FailPanel->ActiveSelf(); }, 200));

    TapPixel(CentreOf(game->RetryButton->gameObject));
    Idle();
    // An empty OnScreen compares unequal to any format, so the negative case also holds when
    // nothing is showing.
    EXPECT_EQ(OnScreen() == AdFormat::Interstitial, GetParam().interstitial);
    // The ad at index 16 is never closed here, so the reload must not depend on its closing.
    ASSERT_TRUE(Reloaded(game));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), GetParam().levelIndex) << "a retry keeps the level";
}

// Two neighbouring indices, one on each side of the rule, which are the level numbers 17 and 18.
INSTANTIATE_TEST_SUITE_P(Levels, AdsRetry, ::testing::Values(RetryCase{16, true}, RetryCase{17, false}),
                         [](const auto& info) { return "index_" + std::to_string(info.param.levelIndex); });

}  // namespace
