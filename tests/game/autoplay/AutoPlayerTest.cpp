// The bot in the real GamePlay scene, on its own from the first frame: it draws every trail with the
// pointer, continues from the win panel, retries from the fail panel, refills lives from the popup
// and leaves the board alone while something covers the screen.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/LevelProgress.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using namespace trailtown::autoplay;
using engine::PlayerPrefs;
using trailtown::GameController;

namespace {

class AutoPlayerTest : public GameTest {
protected:
    // Steps the world with the bot's input until it is done; `each` sees every frame first.
    void Run(AutoPlayer& bot, int frames, const std::function<void(const engine::InputFrame&)>& each = {}) {
        for (int i = 0; i < frames && !bot.Finished(); ++i) {
            engine::InputFrame f = bot.NextFrame(FRAME);
            if (each) each(f);
            engine::Input::SetFrame(f);
            world->Step(FRAME);
        }
    }
    static AutoPlayOptions Levels(int first, int last) {
        AutoPlayOptions o;
        o.firstLevel = first;
        o.lastLevel = last;
        return o;
    }
};

TEST_F(AutoPlayerTest, RetriesFromTheFailPanelAfterACrash) {
    StartLevel(1);
    AutoPlayer bot(Levels(2, 2));
    bool crashed = false;
    engine::Ref<GameController> first = GameController::instance.Get();
    Run(bot, 20000, [&](const engine::InputFrame&) {
        // Something goes wrong once the crowds are on their way, as when two of them meet.
        if (!crashed && trailtown::MouseController::instance && trailtown::MouseController::instance->flag) {
            crashed = true;
            GameController::instance->GameOverPanel();
        }
    });
    ASSERT_TRUE(bot.Finished());
    EXPECT_TRUE(bot.Succeeded());
    ASSERT_EQ(bot.Reports().size(), 1u);
    EXPECT_EQ(bot.Reports()[0].attempts, 2);
    EXPECT_FALSE(first) << "the fail panel's Retry loaded the level again";
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 4) << "the crash cost a life";
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 3);
}

TEST_F(AutoPlayerTest, DrawsEverythingAgainWhenATrailDidNotTake) {
    StartLevel(1);
    AutoPlayer bot(Levels(2, 2));
    engine::Ref<trailtown::Crowd> first = Crowds()[0];
    engine::Vector3 secondParking = Screen(Crowds()[1]->linkedParking->transform->GetPosition());
    bool spoilt = false, setOff = false;
    engine::Vector2 setOffAt;
    Run(bot, 20000, [&](const engine::InputFrame& f) {
        trailtown::MouseController* input = trailtown::MouseController::instance.Get();
        // The first trail is lost right after it was drawn, as if the game had not taken it.
        if (!spoilt && first && first->GetTrail()->IsSplineEnded() && !input->activeCar) {
            spoilt = true;
            first->GetTrail()->Back();
        }
        if (!setOff && input && input->flag) {
            setOff = true;
            setOffAt = {f.pointerX, f.pointerY};
        }
    });
    ASSERT_TRUE(spoilt);
    ASSERT_TRUE(bot.Succeeded());
    EXPECT_EQ(bot.Reports()[0].attempts, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 5) << "nothing met on the way";
    // Everything set off with the last new trail, released over the second crowd's parking, not
    // with the first crowd's new one while the second still had its old trail.
    EXPECT_LT(engine::Vector2::Distance(setOffAt, {secondParking.x, secondParking.y}), 80);
}

TEST_F(AutoPlayerTest, BuysALifeWithCoinsWhenNoneIsLeft) {
    PlayerPrefs::SetInt("Lives", 0);
    PlayerPrefs::SetString("LivesRecoveryTime",
                           std::to_string(clock->NowTicks()));  // none comes back by itself
    PlayerPrefs::SetInt("Coins", 150);
    StartLevel(0);
    ASSERT_TRUE(GameController::instance->RefillLives->ActiveSelf());
    AutoPlayer bot(Levels(1, 1));
    Run(bot, 20000);
    ASSERT_TRUE(bot.Finished());
    EXPECT_TRUE(bot.Succeeded());
    // No ad can be shown here, so the life comes from coins: 150 - 100, then the plain reward.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 150 - trailtown::PopupRefillLives::LIFE_PRICE + 50);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 2);
}

TEST_F(AutoPlayerTest, LeavesTheBoardAloneWhileTheScreenIsCovered) {
    StartLevel(0);
    AutoPlayer bot(Levels(1, 1));
    const engine::Vector2 closeButton{660, 1220};
    bool covered = true;
    int coveredFrames = 0, closeTaps = 0;
    bot.SetInterruption([&] {
        Interruption i;
        if (!covered) return i;
        i.blocking = true;
        if (++coveredFrames > 60) i.tap = closeButton;  // the close button appears after a while
        return i;
    });
    Run(bot, 20000, [&](const engine::InputFrame& f) {
        if (!covered) return;
        trailtown::Trail* trail = Crowds()[0]->GetTrail();
        EXPECT_TRUE(trail->points.empty()) << "nothing is drawn under the cover";
        if (f.pointerPressed) {
            EXPECT_EQ(f.pointerX, closeButton.x);
            EXPECT_EQ(f.pointerY, closeButton.y);
            EXPECT_GT(coveredFrames, 60) << "no tap before there is something to tap";
            ++closeTaps;
        }
        if (f.pointerReleased && closeTaps > 0) covered = false;  // the tap closed it
    });
    EXPECT_EQ(closeTaps, 1);
    EXPECT_TRUE(bot.Succeeded());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 2);
}

TEST_F(AutoPlayerTest, StartsAtTheFirstLevelAskedForAndStopsAfterTheLast) {
    StartLevel(0);
    AutoPlayer bot(Levels(4, 5));
    Run(bot, 40000);
    ASSERT_TRUE(bot.Succeeded());
    ASSERT_EQ(bot.Reports().size(), 2u);
    EXPECT_EQ(bot.Reports()[0].levelNumber, 4);
    EXPECT_EQ(bot.Reports()[1].levelNumber, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), 5);
    EXPECT_EQ(GameController::instance->currentLevel, 6) << "level 6 is on the board, and left alone";
    EXPECT_TRUE(Crowds()[0]->GetTrail()->points.empty());
}

}  // namespace
