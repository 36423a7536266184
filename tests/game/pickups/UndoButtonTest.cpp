// The HUD's undo control: calm after a trail that found its parking; otherwise, a second later, it
// slides left, doubles in size and flashes once a second until reset; a second trigger starts over.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/pickups/UndoButton.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector2;
using engine::Vector3;
using trailtown::Crowd;
using trailtown::UndoButton;

namespace {

// Triggers the undo control in a started level, through Crowd::EndOfTrailEvent or by calling
// Flick, and watches its position, scale and overlay alpha. SetUp stores the resting position,
// which Calm and Slid measure against. Run returns the peak alpha over its frames, because a flash
// can rise and fade between two checks.
class UndoButtonTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartLevel(0);
        undo = engine::FindObjectOfType<UndoButton>();
        ASSERT_NE(undo, nullptr);
        ASSERT_TRUE(undo->whiteImage);
        start = undo->WorldPosition();
    }
    // Runs for the given time and returns the brightest the overlay got meanwhile.
    float Run(float seconds) {
        // Starts from the present alpha, so an overlay that is already lit counts even before the
        // first frame.
        float brightest = undo->whiteImage->color.a;
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) {
            Idle();
            brightest = std::max(brightest, undo->whiteImage->color.a);
        }
        return brightest;
    }
    bool Calm() const {
        return std::abs(undo->WorldPosition().x - start.x) < 1e-4f &&
               undo->transform->GetLocalScale() == undo->initialScale && undo->whiteImage->color.a <= 0;
    }
    // Positive when the control has moved left.
    float Slid() const { return start.x - undo->WorldPosition().x; }

    UndoButton* undo = nullptr;
    Vector2 start;
};

TEST_F(UndoButtonTest, ATrailThatFoundItsParkingLeavesTheControlCalm) {
    Crowd::EndOfTrailEvent.Invoke(true);
    EXPECT_LE(Run(3), 0.0f);
    EXPECT_TRUE(Calm());
}

TEST_F(UndoButtonTest, OneThatDidNotMovesGrowsAndFlashesASecondLater) {
    Crowd::EndOfTrailEvent.Invoke(false);
    EXPECT_LE(Run(0.96f), 0.0f) << "nothing happens in the first second";
    EXPECT_TRUE(Calm());
    // Covers 0.96 s to 1.16 s after the event, a window around the first flash at one second.
    float flash = Run(0.2f);
    EXPECT_GT(flash, 0.9f) << "the first flash, one second after";
    // At 1.46 s the slide and growth are complete and the overlay is dark again.
    Run(0.3f);
    EXPECT_NEAR(Slid(), UndoButton::SLIDE, 1e-3f);
    EXPECT_NEAR(undo->WorldPosition().y, start.y, 1e-4f);
    EXPECT_EQ(undo->transform->GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(undo->whiteImage->color.a, 0, 0.05f) << "between flashes";
    // Runs from 1.46 s to 2.26 s, across the flash at two seconds; the next call covers the one at
    // three.
    EXPECT_GT(Run(0.8f), 0.9f) << "and again a second later";
    EXPECT_GT(Run(1), 0.9f);
    // On the HUD the slide is a visible step, not a fraction of a pixel.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(undo->transform);
    ASSERT_NE(rect, nullptr);
    // Converts the world position at rest to canvas units before comparing; the step must be at
    // least 20 of them.
    EXPECT_GE(start.x * undo->canvasUnitsPerWorldUnit - rect->anchoredPosition.x, 20);
}

TEST_F(UndoButtonTest, ASecondTriggerResetsTheFirstEffectAndStartsAgain) {
    undo->Flick(false);
    Run(1.5f);
    ASSERT_NEAR(Slid(), UndoButton::SLIDE, 1e-3f);
    undo->Flick(false);
    EXPECT_TRUE(Calm()) << "the running effect is reset first";
    Run(1.5f);
    // An effect that started from the already moved position would end at twice SLIDE.
    EXPECT_NEAR(Slid(), UndoButton::SLIDE, 1e-3f) << "moved once from the start, not twice";
    EXPECT_EQ(undo->transform->GetLocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(UndoButtonTest, BackWithinTheFirstSecondStopsTheFlashButNotThePendingMove) {
    undo->Flick(false);
    Run(0.5f);
    undo->Back();
    // Runs until 3.5 s after the trigger, past several flash times, so a dark overlay throughout
    // shows that the flashing was cancelled.
    EXPECT_LE(Run(3), 0.0f) << "no flash";
    EXPECT_NEAR(Slid(), UndoButton::SLIDE, 1e-3f) << "the timer of nobody's fires anyway";
    EXPECT_EQ(undo->transform->GetLocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(UndoButtonTest, BackMidFlashLeavesTheOverlayDarkAndPressingTheControlCalmsIt) {
    undo->Flick(false);
    // Lands 0.08 s after the flash begins, while the overlay is still bright.
    Run(1.08f);
    ASSERT_GT(undo->whiteImage->color.a, 0.5f) << "caught half way through a flash";
    undo->Back();
    // Run includes the alpha before its first frame, so Back itself has to darken the overlay; a
    // fade over the next frames would fail.
    EXPECT_LE(Run(0.1f), 0.0f);
    EXPECT_TRUE(Calm());

    undo->Flick(false);
    Run(1.5f);
    ASSERT_FALSE(Calm());
    // Read after the effect has run, since the slide and the doubled size change where the control
    // is on screen.
    engine::ui::UiRect r = dynamic_cast<engine::ui::RectTransform*>(undo->transform)->ScreenRect();
    TapPixel({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_TRUE(Calm());
    EXPECT_LE(Run(2), 0.0f);
}

}  // namespace
