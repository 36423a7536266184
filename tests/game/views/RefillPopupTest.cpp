// The refill-lives popup through its real buttons: buying a life with coins, the ad refill, the
// locked close button at zero lives, and the HUD lives button that opens it.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/views/CoinView.h"
#include "tests/game/support/EconomyTestSupport.h"
#include "tests/game/support/FakeAdGlue.h"

using namespace gametest;
using trailtown::GameController;
using trailtown::LivesManager;
using trailtown::PopupRefillLives;

namespace {

// Runs the refill popup inside a started level and follows a purchase or an ad reward through to
// the saved values. Start stores the lives and coins first and then loads level 0, which reads
// both. Some tests tap the real buttons on screen, others call the popup's handlers directly to
// reach the checks behind a disabled button. A successful refill reloads the level, so
// GameController::instance is a new object afterwards and has to be fetched again.
class RefillPopupTest : public GameTest {
protected:
    void Start(int lives, int coins) {
        StoreLivesNow(*clock, lives);
        engine::PlayerPrefs::SetInt("Coins", coins);
        StartLevel(0);
    }
    static PopupRefillLives& Popup() { return *PopupRefillLives::instance; }
    static int HeartsShown() {
        int n = 0;
        // ActiveSelf is a bool, so each visible heart adds 1 and each hidden one 0.
        for (auto& heart : Popup().hearts)
            n += heart->ActiveSelf();
        return n;
    }
};

TEST_F(RefillPopupTest, ZeroLivesWithCoinsBuysOneLifeAndReloads) {
    Start(0, 250);
    // Kept to compare addresses after the reload. Past the Idle call below only its address may be
    // used, not its members.
    GameController& game = *GameController::instance;
    ASSERT_TRUE(game.RefillLives->ActiveSelf()) << "the level start opens the popup";
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_TRUE(Popup().coinBtn->interactable);
    EXPECT_FALSE(Popup().closeBtn->gameObject->ActiveSelf());

    TapPixel(CentreOf(Popup().coinBtn->gameObject));
    // A life costs 100 coins: 250 - 100 = 150. The default of -1 makes a missing key differ from
    // any real balance, and the new values are stored before the reload.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 150);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lives", -1), 1);
    Idle();
    ASSERT_TRUE(GameController::instance);
    EXPECT_NE(GameController::instance.Get(), &game) << "reloaded";
    EXPECT_EQ(GameController::instance->CoinCounter, 150);
    EXPECT_EQ(LivesManager::instance->lives, 1);
    EXPECT_FALSE(GameController::instance->RefillLives->ActiveSelf());
}

TEST_F(RefillPopupTest, TooFewCoinsBuyNothing) {
    // One coin short of the price of 100.
    Start(0, 99);
    EXPECT_FALSE(Popup().coinBtn->interactable);
    // Called directly because the button is disabled, so this shows that the handler checks the
    // coins itself.
    Popup().MoreLivesByCoin();
    EXPECT_TRUE(log.Contains("Not Enough Couns for New Lives"));
    EXPECT_EQ(GameController::instance->CoinCounter, 99);
    EXPECT_EQ(LivesManager::instance->lives, 0);
    EXPECT_TRUE(GameController::instance->RefillLives->ActiveSelf());
}

TEST_F(RefillPopupTest, FullLivesBuyNothingAndTheAdButtonOnlyClicks) {
    FakeAdGlue ads;
    Start(5, 500);
    GameController& game = *GameController::instance;
    game.LifeBtn();
    EXPECT_FALSE(Popup().coinBtn->interactable);
    Popup().MoreLivesByCoin();
    EXPECT_EQ(game.CoinCounter, 500);
    // There are coins enough here, so the purchase is refused because the lives are full and the
    // coin message stays out of the log.
    EXPECT_FALSE(log.Contains("Not Enough Couns for New Lives"));
    engine::AudioSource& click = *trailtown::Sound_Manager::instance->BTN_Sound;
    // Silences any click still sounding, so the one heard below must come from the ad handler.
    click.Stop();
    Popup().MoreLivesByAds();
    EXPECT_EQ(ads.rewardedVideos, 0);
    EXPECT_TRUE(click.IsPlaying());
}

TEST_F(RefillPopupTest, AdRefillGivesFiveLivesAndReloads) {
    FakeAdGlue ads;
    Start(2, 0);
    GameController& game = *GameController::instance;
    TapPixel(CentreOf(engine::FindObjectOfType<trailtown::CoinView>()->addLiveBtn->gameObject));
    ASSERT_TRUE(game.RefillLives->ActiveSelf());
    // The offer is the number of missing lives, 5 - 2 = 3.
    EXPECT_EQ(game.RVLifeBtnTxt->text, "3 MORE");
    EXPECT_TRUE(log.Contains("Life Counter is : 5 - 2 = 3"));
    EXPECT_EQ(HeartsShown(), 2);
    EXPECT_TRUE(Popup().closeBtn->gameObject->ActiveSelf());

    TapPixel(CentreOf(Popup().adBtn->gameObject));
    ASSERT_EQ(ads.rewardedVideos, 1);
    ads.GrantReward();
    EXPECT_EQ(LivesManager::instance->lives, 5);
    // The HUD hears the new count and runs the lives check, which reads the stored five again.
    EXPECT_EQ(HeartsShown(), 5);
    // The reload happens during these frames, and the five lives must survive it.
    Idle();
    EXPECT_NE(GameController::instance.Get(), &game);
    EXPECT_EQ(LivesManager::instance->lives, 5);
}

TEST_F(RefillPopupTest, CloseButtonClosesThePopup) {
    // Any count above zero would do: with no lives the close button is hidden.
    Start(3, 0);
    GameController& game = *GameController::instance;
    game.LifeBtn();
    ASSERT_TRUE(game.RefillLives->ActiveSelf());
    Idle();
    TapPixel(CentreOf(Popup().closeBtn->gameObject));
    EXPECT_FALSE(game.RefillLives->ActiveSelf());
    EXPECT_TRUE(log.Contains("Close Btn Press"));
}

}  // namespace
