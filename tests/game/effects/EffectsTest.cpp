// The two self-running interface decorations: the flip-book's timing, pause and resume, and the
// shine's sweep, jump back and rest, on a user-interface element and on a plain one.
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/GIF_Animation.h"
#include "game/effects/ShineingEffect.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using trailtown::GIF_Animation;
using trailtown::ShineingEffect;

namespace {

class EffectsTest : public GameTest {
protected:
    // An empty scene replaces the game's own, so nothing but the decoration under test moves. The
    // canvas is the parent that interface elements need.
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Effects");
        canvas = world->CreateObject("Canvas", std::make_unique<engine::ui::RectTransform>());
        canvas->AddComponent<engine::ui::Canvas>();
    }
    // Rounded rather than cut off, because a float division such as 4.1 / 0.02 may land just under
    // 205 and lose a frame.
    void Run(float seconds) { Idle(static_cast<int>(std::lround(seconds / FRAME))); }

    // An image with a flip-book of three pictures, enabled once its fields are set.
    GIF_Animation& FlipBook(int startIndex = 0) {
        engine::GameObject* go = world->CreateObject("Flip", std::make_unique<engine::ui::RectTransform>());
        go->transform->SetParent(canvas->transform);
        // The object is inactive while it is built, so the routine that starts on enabling already
        // finds the pictures and the start index.
        go->SetActive(false);
        image = go->AddComponent<engine::ui::Image>();
        auto* flip = go->AddComponent<GIF_Animation>();
        flip->All_Img = {"p0", "p1", "p2"};
        flip->index = startIndex;
        go->SetActive(true);
        return *flip;
    }
    // Valid once FlipBook has run, which sets the image.
    const std::string& Shown() const { return image->sprite; }

    engine::GameObject* canvas = nullptr;
    engine::ui::Image* image = nullptr;
};

TEST_F(EffectsTest, TheFlipBookShowsItsPicturesInTurnEveryPipeSeconds) {
    GIF_Animation& flip = FlipBook();
    EXPECT_EQ(flip.pipe, 2) << "the default pace";
    const char* expected[] = {"p0", "p1", "p2", "p0"};
    float now = 0;
    // Runs to an absolute time instead of for a length, so rounding in one stretch does not add up
    // over the four pages.
    auto runTo = [&](float t) {
        for (; now < t; now += FRAME)
            Idle();
    };
    // This is the image's own sprite. The first picture comes after the first wait, not at once:
    // p0 at 2 s, p1 at 4 s, p2 at 6 s, and p0 again at 8 s. The checks stand 0.1 s to either side.
    std::string before = Shown();
    for (int k = 0; k < 4; ++k) {
        runTo(2.0f * (k + 1) - 0.1f);
        EXPECT_EQ(Shown(), before) << "not yet at " << now << " s";
        runTo(2.0f * (k + 1) + 0.1f);
        EXPECT_EQ(Shown(), expected[k]) << "at " << now << " s";
        before = Shown();
    }
}

TEST_F(EffectsTest, TheFlipBookGoesOnWhereItStoppedWhenItsObjectIsEnabledAgain) {
    GIF_Animation& flip = FlipBook();
    Run(4.1f);
    ASSERT_EQ(Shown(), "p1");
    // Disabled for 5 s, long enough for two more pages if the routine still ran. Enabling starts a
    // full new wait of 2 s but keeps the index, so the next page is p2.
    flip.gameObject->SetActive(false);
    Run(5);
    flip.gameObject->SetActive(true);
    Run(1.9f);
    EXPECT_EQ(Shown(), "p1");
    Run(0.2f);
    EXPECT_EQ(Shown(), "p2");
}

TEST_F(EffectsTest, DisablingOnlyTheComponentDoesNotLeaveASecondFlipBookRunning) {
    GIF_Animation& flip = FlipBook();
    Run(2.1f);
    ASSERT_EQ(Shown(), "p0");
    // The object stays active, so the old routine has to be stopped by the component itself.
    flip.SetEnabled(false);
    flip.SetEnabled(true);
    Run(1.9f);
    EXPECT_EQ(Shown(), "p0") << "the old routine would have turned the page by now";
    Run(0.2f);
    EXPECT_EQ(Shown(), "p1");
    // The clock is now at 6.0 s. The new routine started at 2.1 s, turned at 4.1 s and is next due
    // at 6.1 s, so a page turned by now would come from a second routine.
    Run(1.8f);
    EXPECT_EQ(Shown(), "p1");
}

TEST_F(EffectsTest, TheFlipBookStandsStillWhileTheGameIsPaused) {
    FlipBook();
    Run(2.1f);
    ASSERT_EQ(Shown(), "p0");
    engine::Time::SetTimeScale(0);
    // Three page lengths of frames pass at time scale 0. The flip-book waits in game time, so none
    // of it counts.
    Run(6);
    EXPECT_EQ(Shown(), "p0");
    engine::Time::SetTimeScale(1);
    // About 0.1 s of the wait for p1 had passed before the pause, so 2.1 s more is enough for one
    // page and too little for two.
    Run(2.1f);
    EXPECT_EQ(Shown(), "p1");
}

TEST_F(EffectsTest, AFlipBookWithoutPicturesOrWithABadIndexIsSafe) {
    GIF_Animation& flip = FlipBook(7);
    Run(2.1f);
    EXPECT_EQ(Shown(), "p0") << "an index past the end starts over";
    // The index names the picture to show next: 7 was replaced by 0, p0 was shown, and the index
    // moved on to 1.
    EXPECT_EQ(flip.index, 1);

    flip.gameObject->SetActive(false);
    // Emptied while the object is off, so the routine starts anew on an empty list. Two pages fall
    // due in 5 s, and neither may touch the sprite.
    flip.All_Img.clear();
    image->sprite = "kept";
    flip.gameObject->SetActive(true);
    Run(5);
    EXPECT_EQ(Shown(), "kept");
}

struct ShineCase {
    const char* name;
    // Chooses between an element with a RectTransform under the canvas and a plain object without
    // a parent.
    bool onInterface;
};

class ShineTest : public EffectsTest, public ::testing::WithParamInterface<ShineCase> {
protected:
    ShineingEffect& Shine(float startX) {
        engine::GameObject* go =
            GetParam().onInterface
                ? world->CreateObject("Shine", std::make_unique<engine::ui::RectTransform>())
                : world->CreateObject("Shine");
        if (GetParam().onInterface) go->transform->SetParent(canvas->transform);
        go->SetActive(false);
        auto* shine = go->AddComponent<ShineingEffect>();
        // A rest of 1 s and a sweep of 0.5 s from -50 to 50 make the cycle of 1.5 s that the tests
        // measure.
        shine->Left = -50;
        shine->right = 50;
        shine->timer = 0.5f;
        shine->setdeley = 1;
        shine->SetLocalX(startX);
        go->SetActive(true);
        return *shine;
    }
};

TEST_P(ShineTest, SweepsAtConstantSpeedJumpsBackAndRestsOnceACycleOfAboutOneAndAHalfSeconds) {
    ShineingEffect& shine = Shine(-20);
    Run(0.9f);
    EXPECT_FLOAT_EQ(shine.LocalX(), -20) << "resting before the first sweep";
    // At 1.26 s the sweep is 0.26 s old, just over half of its 0.5 s. It covers the 70 units from
    // -20 to 50, so the element should be near 15. The tolerance of 6 allows for a frame or two.
    Run(0.36f);
    EXPECT_NEAR(shine.LocalX(), -20 + 70 * 0.5f, 6) << "half way, from where it stood";

    // Time each arrival at the right end; the element starts over from Left in between.
    std::vector<float> arrivals;
    // Goes on from the 0.9 s and 0.36 s already run.
    float t = 1.26f;
    bool atRight = false, sawLeft = false;
    // The third arrival is due at about 4.5 s, so the limit of 6 s ends the loop if the element
    // stops moving.
    while (t < 6 && arrivals.size() < 3) {
        Idle();
        t += FRAME;
        const float x = shine.LocalX();
        sawLeft = sawLeft || x == -50;
        // The element rests at the right end for many frames. Comparing with the previous frame's
        // state, which is updated afterwards, counts an arrival once.
        if (x >= 50 - 1e-3f && !atRight) arrivals.push_back(t);
        atRight = x >= 50 - 1e-3f;
    }
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_TRUE(sawLeft);
    EXPECT_NEAR(arrivals[0], 1.5f, 0.1f);
    EXPECT_NEAR(arrivals[1] - arrivals[0], 1.5f, 0.1f);
    EXPECT_NEAR(arrivals[2] - arrivals[1], 1.5f, 0.1f);
}

TEST_P(ShineTest, StopsWithItsElement) {
    ShineingEffect& shine = Shine(0);
    // 0.2 s into the first sweep, so a tween is running when the element goes.
    Run(1.2f);
    engine::Destroy(shine.gameObject);
    Run(2);
    // Two seconds are longer than a cycle, so a zero here also shows that no later sweep was
    // started for the destroyed element.
    EXPECT_EQ(world->GetSystem<engine::TweenSystem>().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Elements, ShineTest,
                         ::testing::Values(ShineCase{"Interface", true}, ShineCase{"Plain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
