// Drawing trails on the real GamePlay boards with a scripted pointer through the input controller.
#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector3;
using trailtown::Crowd;
using trailtown::MouseController;
using trailtown::State;
using trailtown::Trail;

namespace {

// Drives the pointer over real boards and checks what the input controller makes of it, from the
// first segment of a trail to crowds walking, colliding or winning. A trail counts once it has
// passed its paint point and reached its parking, and the release decides whether it stays or is
// wiped. The crowds wait until each of them has such a trail, then leave together, and input is
// frozen from then on. Tests that look at a half-drawn trail use Press, DragThrough and Release
// separately; the others use DrawTrail for the whole stroke.
class DrawingTest : public GameTest {};

TEST_F(DrawingTest, TrailThroughItsPaintPointOntoItsParkingStaysAndStartsTheCrowd) {
    StartLevel(0);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 1u);
    Crowd* blue = crowds[0];
    auto& hints = trailtown::GameController::instance->Instruction;
    // Switched on by hand, so that finding them off afterwards can only come from the drawing.
    for (auto& hint : hints)
        hint->SetActive(true);
    DrawTrail(At(0, -7.5f), {At(0, 0), At(0, 7.8f)});
    for (auto& hint : hints)
        EXPECT_FALSE(hint->ActiveSelf()) << "the first segment hides every hint";

    Trail* trail = blue->GetTrail();
    EXPECT_TRUE(trail->IsSplineEnded());
    EXPECT_TRUE(trail->IsParkingFound());
    EXPECT_TRUE(trail->IsPaint());
    EXPECT_GT(trail->points.size(), 20u);
    EXPECT_GT(trail->RibbonVertexCount(), 0);
    EXPECT_EQ(log.Count("Only One Crowd Moving"), 1);
    EXPECT_TRUE(log.Contains("Color match with the crowd :: Blue"));
    EXPECT_EQ(blue->currentState, State::Moving);
    EXPECT_TRUE(MouseController::instance->flag);
}

TEST_F(DrawingTest, TrailThatMissesThePaintPointIsWipedOnRelease) {
    StartLevel(0);
    Crowd* blue = Crowds()[0];
    Trail* trail = blue->GetTrail();
    // Round the pad (1.4 wide) along the kerb side of the road, back to the middle for the parking.
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    // The pad reaches 0.7 to either side of the middle, so a line at x = 1.0 passes it by 0.3.
    DragThrough({At(0, -7.5f), At(1.0f, -6.5f), At(1.0f, 6.0f), At(0, 6.5f), At(0, 7.8f)});
    // Checked before the release to pin down the reason for the wipe: the parking was reached and
    // the paint point alone is lacking.
    ASSERT_TRUE(trail->IsParkingFound());
    ASSERT_FALSE(trail->IsPaint());
    Release(At(0, 7.8f));

    EXPECT_TRUE(trail->points.empty());
    EXPECT_FALSE(trail->IsParkingFound());
    EXPECT_FALSE(trail->IsSplineEnded());
    EXPECT_EQ(trail->RibbonVertexCount(), 0);
    EXPECT_FALSE(log.Contains("Only One Crowd Moving"));
    EXPECT_EQ(blue->currentState, State::OnStart);
    EXPECT_FALSE(MouseController::instance->flag);
}

TEST_F(DrawingTest, TouchingForbiddenGroundWipesTheTrailAndVibratesOnce) {
    StartLevel(0);
    Crowd* blue = Crowds()[0];
    Trail* trail = blue->GetTrail();
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    DragThrough({At(0, -7.5f), At(0, -4)});
    ASSERT_GT(trail->points.size(), 5u);

    // Ends on the road again on purpose: coming back must not revive the trail, which stays marked
    // wrong until the finger lifts.
    DragThrough({At(0, -4), At(3.5f, -4), At(0, -3)});  // out over the grass and back onto the road
    EXPECT_TRUE(trail->points.empty());
    EXPECT_TRUE(trail->IsWrongPath());
    EXPECT_EQ(trail->RibbonVertexCount(), 0);
    // One buzz for the whole stroke, although the log line may come more than once.
    EXPECT_EQ(vibrations, 1);
    EXPECT_GE(log.Count("Draw only on base"), 1);

    Release(At(0, -3));
    EXPECT_TRUE(trail->points.empty());
    EXPECT_FALSE(trail->IsWrongPath());
    EXPECT_FALSE(trail->IsParkingFound());
}

TEST_F(DrawingTest, ReleaseCompletingTheSecondTrailStartsBothCrowdsInOneFrameAndFreezesInput) {
    StartLevel(1);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 2u);
    Crowd* blue = crowds[0];
    Crowd* red = crowds[1];
    ASSERT_EQ(blue->colorType, trailtown::ColorType::Blue);

    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    EXPECT_TRUE(blue->GetTrail()->IsSplineEnded());
    // The trail is complete, but the red crowd has none yet, so blue has to wait.
    EXPECT_EQ(blue->currentState, State::OnStart);
    EXPECT_FALSE(MouseController::instance->flag);

    Press(At(3.5f, -7.5f) + Vector3{0, 0.3f, 0});
    DragThrough({At(3.5f, -7.5f), At(3.5f, -2.5f), At(3.5f, 7.8f)});
    // Even with the second trail on its parking nobody moves while the finger is down.
    EXPECT_EQ(blue->currentState, State::OnStart);
    Release(At(3.5f, 7.8f));
    EXPECT_EQ(blue->currentState, State::Moving);
    EXPECT_EQ(red->currentState, State::Moving);
    EXPECT_TRUE(MouseController::instance->flag);

    // Frozen: a new press on a crowd no longer reaches it.
    std::size_t before = red->GetTrail()->points.size();
    // The press lands on red itself, which would normally start a new trail and lose the old one;
    // the unchanged point count shows it was ignored.
    Press(red->transform->GetPosition() + Vector3{0, 0.3f, 0});
    Hold(At(3.5f, 0));
    Release(At(3.5f, 0));
    EXPECT_EQ(red->GetTrail()->points.size(), before);
    EXPECT_FALSE(log.Contains("Crowds are back on place from Crows class"));
}

TEST_F(DrawingTest, CrowdsWhoseTrailsMeetHeadOnBothFail) {
    StartLevel(2);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 2u);
    Crowd* blue = crowds[0];
    Crowd* red = crowds[1];
    // Both take the top cross road, from opposite ends.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, -1.5f), At(-3.5f, 5.5f), At(3.5f, 5.5f), At(3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -5.5f), At(0, -5.5f), At(3.5f, -5.5f), At(3.5f, 5.5f),
                                At(-3.5f, 5.5f), At(-3.5f, 7.8f)});
    ASSERT_EQ(blue->currentState, State::Moving);
    ASSERT_EQ(red->currentState, State::Moving);
    // Read before the crash: two crowds fail, but the level costs one life.
    int livesBefore = trailtown::LivesManager::instance->lives;

    // A crowd's collider goes off when it crashes, so the loop ends once both have; the limit of
    // 400 frames keeps a missed crash from hanging the test.
    for (int i = 0; i < 400 && (blue->collider->IsEnabled() || red->collider->IsEnabled()); ++i)
        Idle();

    for (Crowd* crowd : {blue, red}) {
        SCOPED_TRACE(crowd->gameObject->name);
        EXPECT_FALSE(crowd->collider->IsEnabled());
        // A crash gives the crowd no state of its own: it stays Moving and its object stays
        // active, while its figures are hidden and ragdolls appear in their place, one for each
        // figure.
        EXPECT_EQ(crowd->currentState, State::Moving);
        EXPECT_TRUE(crowd->gameObject->ActiveSelf());
        for (auto& figure : crowd->childMan)
            EXPECT_FALSE(figure->gameObject->ActiveSelf());
    }
    EXPECT_TRUE(trailtown::GameController::instance->IsGameOver);
    EXPECT_EQ(trailtown::LivesManager::instance->lives, livesBefore - 1);
    EXPECT_EQ(vibrations, 2);

    auto dolls = engine::FindObjectsOfType<trailtown::RagdollEnabler>();
    EXPECT_EQ(dolls.size(), blue->childMan.size() + red->childMan.size());
    for (auto* doll : dolls) {
        ASSERT_EQ(doll->Joints.size(), 3u);
        for (auto& joint : doll->Joints)
            EXPECT_TRUE(joint->enableCollision) << "knock-over strength lets the limbs collide";
    }
    std::vector<engine::Color> bursts;
    for (auto* fx : engine::FindObjectsOfType<engine::ParticleSystem>())
        if (fx->gameObject->name.rfind("CollisionEffect", 0) == 0 && fx->ParticleCount() > 0)
            bursts.push_back(fx->startColor);
    EXPECT_THAT(bursts, ::testing::UnorderedElementsAre(blue->color, red->color))
        << "one burst per crowd, in its colour";
    auto* shake = engine::Camera::Main()->gameObject->GetComponent<engine::TweenAnimation>();
    EXPECT_TRUE(shake->GetTween().IsPlaying());
}

TEST_F(DrawingTest, LevelWithoutCarsIsWonWhenItsCrowdsAreIn) {
    // The second board with its cars taken out of the layout before the level start spawns them.
    engine::PlayerPrefs::SetInt("LevelIndex", 1);
    engine::PlayerPrefs::SetInt("CurrentLevel", 2);
    // The scene is loaded by hand instead of through StartLevel, because the layout has to be
    // emptied between the load and the start of the level.
    LoadGamePlay();
    // The board hands its layouts over when it is built, on its level's first activation.
    trailtown::GameController::instance->levelList.at(1)->SetActive(true);
    // Must follow the activation above, which would otherwise hand the cars over again, and come
    // before the frames below, in which the level starts and spawns them.
    trailtown::LevelManager::Instance->_carManager.at(1) = {};
    Idle(2);
    ASSERT_TRUE(trailtown::LevelManager::Instance->spawnCar.empty());
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 7.8f)});
    auto& game = *trailtown::GameController::instance;
    // With no cars to wait for, the win could come at once; after sixty frames the panel must
    // still be closed, since the crowds are on their way.
    Idle(60);
    EXPECT_FALSE(game.WinPanel->ActiveSelf()) << "the crowds are still walking";
    Idle(400);
    for (Crowd* crowd : Crowds())
        EXPECT_FALSE(crowd->gameObject->ActiveSelf());
    EXPECT_TRUE(game.WinPanel->ActiveSelf());
    EXPECT_FALSE(game.IsGameOver);
    EXPECT_EQ(game.CoinTXT1->text, "50");
}

TEST_F(DrawingTest, RaysReachNoFartherThanTheRayLimit) {
    StartLevel(0);
    Vector3 crowd = At(0, -7.5f) + Vector3{0, 0.3f, 0};
    float distance = Vector3::Distance(engine::Camera::Main()->transform->GetPosition(), crowd);
    ASSERT_GT(distance, 20);
    // Shorter than the way from the camera to the crowd, which the assertion above makes sure of.
    MouseController::instance->RayLimit = 20;
    Press(crowd);
    EXPECT_FALSE(MouseController::instance->activeCar);
    Release(crowd);
    // One unit past the crowd: the very same press now finds it, so the limit alone made the
    // difference.
    MouseController::instance->RayLimit = distance + 1;
    Press(crowd);
    EXPECT_TRUE(MouseController::instance->activeCar);
}

TEST_F(DrawingTest, PressThatMissesEverythingStillHidesTheSecondHint) {
    StartLevel(0);
    auto& hints = trailtown::GameController::instance->Instruction;
    // Only this hint is switched on, and no trail is begun, so the press itself has to be what
    // hides it.
    hints[1]->SetActive(true);
    Press(At(-5.5f, 9.0f) + Vector3{0, -30, 0});  // far below the board: nothing within reach
    EXPECT_FALSE(hints[1]->ActiveSelf());
    EXPECT_FALSE(MouseController::instance->activeCar);
}

}  // namespace
