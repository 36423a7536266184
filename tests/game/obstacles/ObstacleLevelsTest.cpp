// The obstacle levels of the real GamePlay scene played through the pointer: one way to win each,
// and the mistake each one punishes.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/Obstacle_Manager.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector3;
using trailtown::GameController;
using trailtown::MouseController;
using trailtown::ObstacleController;
using trailtown::State;

namespace {

// Level numbers as StartLevel takes them. The coordinates in the tests are tied to the layouts of
// these levels, so a moved or changed level has to be followed here.
constexpr int BULLDOZER_LEVEL = 11;
constexpr int GATE_LEVEL = 15;
constexpr int BOMB_LEVEL = 18;
constexpr int BRIDGE_LEVEL = 28;

class ObstacleLevelsTest : public GameTest {
protected:
    // Runs until the level is won or lost; true for a win.
    bool PlayOut(int maxFrames = 2000) {
        // Stops at whichever comes first, the win panel or the game over. Running out of frames
        // also returns false, but the EXPECT has failed by then, so a test that expects a loss
        // does not pass on a level that never settles.
        GameController& game = *GameController::instance;
        for (int f = 0; f < maxFrames && !game.WinPanel->ActiveSelf() && !game.IsGameOver; ++f)
            Idle();
        EXPECT_TRUE(game.WinPanel->ActiveSelf() || game.IsGameOver) << "neither won nor lost";
        return game.WinPanel->ActiveSelf() && !game.IsGameOver;
    }
    ObstacleController* Bulldozer() const {
        ObstacleController* dozer = MouseController::instance->obstacles.Get();
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // A null gets through, so the callers assert again before they use the pointer.
        EXPECT_NE(dozer, nullptr);
        return dozer;
    }
    // Press on the bulldozer's roof, drag through the corners, let go.
    void DrawBulldozer(Vector3 at, std::vector<Vector3> corners) {
        Press(at + Vector3{0, 0.9f, 0});
        // The start goes in front, so the drag begins at the bulldozer's own place and back() has
        // an element even without corners. corners is a copy; the caller's list is untouched.
        corners.insert(corners.begin(), at);
        DragThrough(corners);
        Release(corners.back());
    }
};

TEST_F(ObstacleLevelsTest, BulldozerDrivenOffTheRoadOntoItsRouteLetsTheCrowdThrough) {
    StartLevel(BULLDOZER_LEVEL);
    ObstacleController* dozer = Bulldozer();
    ASSERT_NE(dozer, nullptr);
    EXPECT_TRUE(log.Contains("Bulldozer"));
    // The crowd's trail alone must not start the level. Once the bulldozer has its line too, both
    // are set moving together.
    DrawTrail(At(0, -7.5f), {At(0, -3.5f), At(0, 7.8f)});
    EXPECT_FALSE(MouseController::instance->flag) << "nothing starts before the bulldozer's line";
    EXPECT_EQ(Crowds()[0]->currentState, State::OnStart);

    DrawBulldozer(At(0, 1.5f), {At(3.4f, 1.5f)});
    EXPECT_TRUE(MouseController::instance->flag);
    EXPECT_EQ(dozer->currentState, State::Moving);
    EXPECT_EQ(Crowds()[0]->currentState, State::Moving);
    EXPECT_TRUE(PlayOut());
    EXPECT_TRUE(dozer->IsCollide) << "it drove over its route's start";
    EXPECT_TRUE(dozer->IS_Running);
    // 4 s more, so that the route can run to its end near x 8 after the level is won.
    Idle(200);
    EXPECT_NEAR(dozer->transform->GetPosition().x, 8, 1e-2f) << "and left the board along its route";
}

TEST_F(ObstacleLevelsTest, BulldozerLeftInTheRoadStopsTheCrowd) {
    StartLevel(BULLDOZER_LEVEL);
    ObstacleController* dozer = Bulldozer();
    ASSERT_NE(dozer, nullptr);
    // A line of 0.2 units is enough for the level to start, but it leaves the bulldozer in the
    // crowd's way and short of its route's start. It is drawn before the crowd's trail here, the
    // reverse of the test above.
    DrawBulldozer(At(0, 1.5f), {At(0.2f, 1.5f)});
    DrawTrail(At(0, -7.5f), {At(0, -3.5f), At(0, 7.8f)});
    EXPECT_FALSE(PlayOut());
    EXPECT_TRUE(log.Contains("GameOver"));
    EXPECT_FALSE(dozer->IS_Running);
}

TEST_F(ObstacleLevelsTest, GateOpenedByTheRedCrowdLetsTheBlueOneThrough) {
    StartLevel(GATE_LEVEL);
    auto* gate = engine::FindObjectOfType<trailtown::Obstacle_Manager>();
    ASSERT_NE(gate, nullptr);
    // The pole starts down, so the first pass over the switch raises it. Red's trail at x 3.5
    // leads over the switch and blue's at x -3.5 through the gate; a second switching would shut
    // it again.
    ASSERT_TRUE(gate->IsPoleDown);
    EXPECT_TRUE(gate->TextOFF->ActiveSelf());
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, 2.5f), At(3.5f, 7.8f)});
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, -4), At(-3.5f, 7.8f)});
    EXPECT_TRUE(PlayOut());
    EXPECT_EQ(log.Count("pole is moving Up"), 1);
    EXPECT_FALSE(gate->IsPoleDown);
}

TEST_F(ObstacleLevelsTest, RedDawdlingBelowTheSwitchLeavesTheGateShutForBlue) {
    StartLevel(GATE_LEVEL);
    std::vector<Vector3> dawdle;
    // Seven zigzags add roughly 28 units to red's trail before it heads for the switch, where the
    // straight way is 10. One leg between the two corners is 1 across and 1.8 along, about 2.06
    // units.
    for (int i = 0; i < 7; ++i) {
        dawdle.push_back(At(3.0f, -6.0f));
        dawdle.push_back(At(4.0f, -7.8f));
    }
    dawdle.push_back(At(3.5f, 2.5f));
    dawdle.push_back(At(3.5f, 7.8f));
    DrawTrail(At(3.5f, -7.5f), dawdle);
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, -4), At(-3.5f, 7.8f)});
    // Makes sure that both trails were accepted and the level runs, so that the loss below comes
    // from the pole.
    ASSERT_TRUE(MouseController::instance->flag);
    EXPECT_FALSE(PlayOut());
    EXPECT_FALSE(log.Contains("pole is moving Up")) << "blue met the pole first";
}

TEST_F(ObstacleLevelsTest, BlueTakingTheDetourAroundTheBombWins) {
    StartLevel(BOMB_LEVEL);
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, 2), At(3.5f, 7.8f)});
    // Blue leaves x -3.5 at z -1, goes round by x 0 and returns at z 5, which keeps it clear of
    // the bomb on the straight line between.
    DrawTrail(At(-3.5f, -7.5f),
              {At(-3.5f, -4), At(-3.5f, -1), At(0, -1), At(0, 5), At(-3.5f, 5), At(-3.5f, 7.8f)});
    ASSERT_TRUE(MouseController::instance->flag);
    EXPECT_TRUE(PlayOut());
    EXPECT_TRUE(engine::FindObjectOfType<trailtown::Obstacle_Manager>()) << "the bomb is still there";
}

TEST_F(ObstacleLevelsTest, BlueWalkingOverTheBombBlowsUp) {
    StartLevel(BOMB_LEVEL);
    auto* bomb = engine::FindObjectOfType<trailtown::Obstacle_Manager>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->Explosion);
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, 2), At(3.5f, 7.8f)});
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, -4), At(-3.5f, 7.8f)});
    ASSERT_TRUE(MouseController::instance->flag) << "a trail may be drawn across the bomb";
    EXPECT_FALSE(PlayOut());
    // The bomb is switched off rather than destroyed, so its pointer can still be read here, and
    // its explosion plays on without it.
    EXPECT_FALSE(bomb->gameObject->ActiveSelf());
    EXPECT_TRUE(bomb->Explosion->IsAlive());
    EXPECT_TRUE(trailtown::Sound_Manager::instance->BombBlast->IsPlaying());
}

TEST_F(ObstacleLevelsTest, BridgeButtonSummonsThePlanksTheTrailThenCrosses) {
    StartLevel(BRIDGE_LEVEL);
    auto* button = engine::FindObjectOfType<trailtown::Obstacle_Manager>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->Tile.size(), 3u);
    for (auto& tile : button->Tile)
        ASSERT_FALSE(tile->ActiveSelf());
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    DragThrough({At(0, -7.5f), At(0, -4.5f), At(0, -1.4f)});
    Hold(At(0, -1.4f));  // a moment on the button, as a player would
    // The planks come one after another, so the pointer waits, still pressed, until the last one
    // is there. Drawing on sooner would take the trail over water that has no plank yet.
    for (int i = 0; i < 15; ++i)
        Hold(At(0, -0.5f));
    for (auto& tile : button->Tile)
        EXPECT_TRUE(tile->ActiveSelf());
    DragThrough({At(0, -0.5f), At(0, 7.8f)});
    Release(At(0, 7.8f));
    trailtown::Trail& trail = *Crowds()[0]->GetTrail();
    EXPECT_TRUE(trail.IsSplineEnded()) << "the trail crossed on the planks";
    EXPECT_FALSE(trail.IsWrongPath());
    EXPECT_TRUE(PlayOut());
}

TEST_F(ObstacleLevelsTest, WaterWithoutTheBridgeBreaksTheTrail) {
    StartLevel(BRIDGE_LEVEL);
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    // Along the kerb, past the button's side, straight into the water.
    DragThrough({At(0, -7.5f), At(0, -4.5f), At(0.95f, -3), At(0.95f, 0), At(0.95f, 3)});
    // The trail is marked wrong while the pointer is still down. Letting go then throws its points
    // away, and without a valid trail the level does not start.
    trailtown::Trail& trail = *Crowds()[0]->GetTrail();
    EXPECT_TRUE(trail.IsWrongPath());
    EXPECT_TRUE(log.Contains("Draw only on base"));
    Release(At(0.95f, 3));
    EXPECT_TRUE(trail.points.empty());
    EXPECT_FALSE(MouseController::instance->flag);
}

}  // namespace
