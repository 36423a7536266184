// --autoplay with the ad simulator's real presenter: the bot waits out a full-screen ad, touches
// nothing under it, and closes it with the X once the X shows, as a player would.
#include "app/AutoPlayGlue.h"
#include "tests/platform/adoverlay/AdOverlayTestSupport.h"

namespace adoverlaytest {
namespace {

class AutoPlayGlueTest : public AdOverlayTest {
protected:
    // Frames of the bot until the ad is gone; the presses it made and when the first came.
    struct Watch {
        int presses = 0;
        double firstPressAt = -1;
        double closedAt = -1;
        engine::Vector2 pressedAt;
    };
    Watch RunUntilClosed(trailtown::autoplay::AutoPlayer& bot, double seconds) {
        Watch w;
        for (double t = 0; t < seconds; t += 0.05) {
            InputFrame f = bot.NextFrame(0.05f);
            if (f.pointerPressed) {
                if (w.presses++ == 0) {
                    w.firstPressAt = t;
                    w.pressedAt = {f.pointerX, f.pointerY};
                }
            }
            Input::SetFrame(f);
            Step(0.05f);
            if (!overlay_->FullscreenFormat()) {
                w.closedAt = t;
                break;
            }
        }
        return w;
    }
    std::unique_ptr<trailtown::autoplay::AutoPlayer> Bot() {
        trailtown::Options o;
        o.autoplay = true;
        return trailtown::MakeAutoPlayer(o, overlay_);
    }
};

TEST_F(AutoPlayGlueTest, ClosesAnInterstitialWithItsXOnceTheXShows) {
    Start();
    auto bot = Bot();
    LoadAndShow(AdFormat::Interstitial);
    engine::ui::UiRect closeAt{720 - 24 - 88, 1280 - 24 - 88, 88, 88};
    Watch w = RunUntilClosed(*bot, 10);
    ASSERT_GE(w.closedAt, 0) << "the ad is still up";
    EXPECT_EQ(w.presses, 1) << "one tap, on the X";
    EXPECT_GE(w.firstPressAt, 2.5 - 0.05) << "not before the X appears";
    EXPECT_TRUE(closeAt.Contains(w.pressedAt));
    EXPECT_EQ(probe_->presses, 0) << "nothing reached the board";
    EXPECT_EQ(Count("inter.hidden"), 1);
}

TEST_F(AutoPlayGlueTest, WatchesARewardedAdToTheEndBeforeClosingIt) {
    Start();
    auto bot = Bot();
    LoadAndShow(AdFormat::Rewarded);
    Watch w = RunUntilClosed(*bot, 12);
    ASSERT_GE(w.closedAt, 0);
    EXPECT_EQ(w.presses, 1);
    EXPECT_GE(w.firstPressAt, 5.0 - 0.05) << "the countdown runs out first";
    EXPECT_EQ(Count("rewarded.reward coins 25"), 1) << "the reward is earned, once";
}

}  // namespace
}  // namespace adoverlaytest
