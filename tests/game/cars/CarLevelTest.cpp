// The cars of the shipped levels, through the real GamePlay scene: every route ends in a finish
// without touching another car's spot, and on the second board the two cars swap sides, so crowds
// that park together send their cars into each other.
#include "engine/core/GameObject.h"
#include "game/cars/Car_Manager.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using trailtown::Car_Manager;
using trailtown::Crowd;
using trailtown::GameController;
using trailtown::LevelManager;

namespace {

// Runs whole levels in the game scene and reads the cars from the spawner that the scene brought
// up. A test therefore has to start a level before it asks for Cars().
class CarLevelTest : public GameTest {
protected:
    // Runs a frame first and checks after it, so the result counts from 1. It returns -1 when the
    // limit passes, which is why callers test for a value above 0.
    template <class Done>
    int RunUntil(Done done, int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            Idle();
            if (done()) return f;
        }
        return -1;
    }
    // In spawn order. The pointers can be kept across a finish, because a finished car is switched
    // off and not destroyed.
    std::vector<Car_Manager*> Cars() const {
        std::vector<Car_Manager*> out;
        for (auto& go : LevelManager::Instance->spawnCar)
            out.push_back(go->GetComponent<Car_Manager>());
        return out;
    }
};

class ShippedLevelTest : public CarLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelTest, EachCarDrivenOnItsOwnReachesItsFinishAndTheLastOneWins) {
    StartLevel(GetParam());
    GameController& game = *GameController::instance;
    auto cars = Cars();
    auto crowds = Crowds();
    ASSERT_EQ(cars.size(), crowds.size()) << "one car per crowd";
    for (Crowd* crowd : crowds) {
        ASSERT_TRUE(crowd->carManager) << crowd->gameObject->name;
        EXPECT_EQ(crowd->carManager->colorType, crowd->colorType);
    }
    // One car at a time, while the later ones still wait on their spots. A route that crosses an
    // occupied spot would end in a crash and a "Game over" line.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Car_Manager* car = cars[i];
        SCOPED_TRACE(car->gameObject->name);
        // Does what a parked crowd does, so no trail has to be drawn.
        for (auto& passenger : car->CrowdsList)
            passenger->SetActive(true);
        car->Tap_To_Move();
        EXPECT_GT(RunUntil([&] { return !car->gameObject->ActiveSelf(); }, 600), 0) << "never finished";
        // The first car brings the counter to 1, and the panel may open on the last car alone.
        EXPECT_EQ(game.WinCounter, static_cast<int>(i) + 1);
        EXPECT_EQ(game.WinPanel->ActiveSelf(), i + 1 == cars.size());
    }
    EXPECT_FALSE(game.IsGameOver);
    EXPECT_FALSE(log.Contains("Game over")) << "a route runs into a waiting car";
}

// The end of the range is excluded, so this runs levels 0 to 4.
INSTANTIATE_TEST_SUITE_P(Boards, ShippedLevelTest, ::testing::Range(0, 5));

TEST_F(CarLevelTest, SecondBoardCarsParkedTogetherMeetAtTheCrossingAndFailTheLevel) {
    StartLevel(1);
    // Both trails are straight and equally long, 15.3 units from z = -7.5 to 7.8, so the crowds
    // park together and their cars leave together.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 7.8f)});
    int livesBefore = trailtown::LivesManager::instance->lives;
    // The crash is recognised by its log line. The limit leaves room for the walk as well as the
    // drive.
    ASSERT_GT(RunUntil([&] { return log.Contains("Game over"); }, 1200), 0);
    GameController& game = *GameController::instance;
    for (Car_Manager* car : Cars()) {
        EXPECT_TRUE(car->HasCrashed()) << car->gameObject->name;
        EXPECT_TRUE(car->gameObject->ActiveSelf());
    }
    EXPECT_TRUE(game.IsGameOver);
    EXPECT_EQ(game.WinCounter, 0);
    EXPECT_EQ(trailtown::LivesManager::instance->lives, livesBefore - 1);
    // The fail panel is looked for after a further 110 frames, not in the frame of the crash.
    Idle(110);
    EXPECT_TRUE(game.FailPanel->ActiveSelf());
    EXPECT_FALSE(game.WinPanel->ActiveSelf());
}

TEST_F(CarLevelTest, SecondBoardIsWonWhenOneCrowdTakesTheLongWayRound) {
    // The detour to x = -0.5 and back adds 6 units to the blue trail, 21.3 against 15.3, so the
    // red car is through the crossing before the blue one sets off.
    StartLevel(1);
    // The detour along the cross road parks the blue crowd a few seconds after the red one.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 0), At(-0.5f, 0), At(-3.5f, 0), At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 7.8f)});
    GameController& game = *GameController::instance;
    ASSERT_GT(RunUntil([&] { return game.WinPanel->ActiveSelf(); }, 1500), 0);
    EXPECT_EQ(game.WinCounter, 2);
    EXPECT_FALSE(game.IsGameOver);
    for (Car_Manager* car : Cars())
        EXPECT_FALSE(car->gameObject->ActiveSelf()) << "finished";
}

}  // namespace
