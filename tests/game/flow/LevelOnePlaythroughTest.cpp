// The first level played as a player would, through the real scene, pointer and interface: draw the
// trail, let go, watch the crowd walk, take its paint and park, its car drive to the finish, then
// continue from the win panel.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/colorPoint_Manager.h"
#include "game/cars/Car_Manager.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector3;
using trailtown::Crowd;
using trailtown::GameController;
using trailtown::Sound_Manager;
using trailtown::State;

namespace {

class LevelOnePlaythroughTest : public GameTest {};

// Interface objects have a RectTransform in place of the plain transform. For anything else the
// failure names the object and the origin is returned, so the test does not dereference null.
engine::Vector2 CentreOf(engine::GameObject* go) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(go->transform);
    EXPECT_NE(rect, nullptr) << go->name;
    return rect ? rect->ScreenRect().Center() : engine::Vector2{};
}

TEST_F(LevelOnePlaythroughTest, DrawWalkParkWinAndContinueToLevelTwo) {
    StartLevel(0);
    GameController& game = *GameController::instance;
    ASSERT_EQ(game.LevelDisplay->text, "Level-01");
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 1u);
    Crowd* blue = crowds[0];
    Sound_Manager& sound = *Sound_Manager::instance;
    auto* paint = engine::FindObjectOfType<trailtown::colorPoint_Manager>();
    ASSERT_NE(paint, nullptr);
    ASSERT_TRUE(paint->splash);

    // The press aims 0.3 above the ground point where the drag begins, so it meets the crowd and
    // not just the board.
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    // One straight line from the crowd at z -7.5 over the board's middle to z 7.8. The trail must
    // have noted both the paint and the parking place before the finger lifts.
    DragThrough({At(0, -7.5f), At(0, 0), At(0, 7.8f)});
    trailtown::Trail& trail = *blue->GetTrail();
    EXPECT_TRUE(trail.IsPaint());
    EXPECT_TRUE(trail.IsParkingFound());
    EXPECT_GT(trail.RibbonVertexCount(), 0) << "the ribbon shows while drawing";
    EXPECT_EQ(blue->currentState, State::OnStart) << "nothing walks before the finger lifts";
    EXPECT_FALSE(sound.Walking->IsPlaying());

    Release(At(0, 7.8f));
    ASSERT_EQ(blue->currentState, State::Moving);
    EXPECT_TRUE(sound.Walking->IsPlaying()) << "footsteps with the first step";

    int frame = 0;
    bool splashed = false;
    // The limit of 1200 frames, 24 s, ends the loop if the crowd never arrives.
    for (; frame < 1200 && blue->currentState == State::Moving; ++frame) {
        Idle();
        // Kept once true, because the particles may have died out before the walk ends.
        splashed = splashed || paint->splash->ParticleCount() > 0;
        // The crowd walks towards growing z, so below -2 it has not yet reached the pad and must
        // still wear the neutral material.
        if (blue->transform->GetPosition().z < -2) {
            EXPECT_EQ(blue->childMan[0]->SlotMaterials()[0], "FigureNeutral") << "not painted before the pad";
        }
    }
    ASSERT_EQ(blue->currentState, State::OnEnd) << "still walking after " << frame << " frames";
    EXPECT_TRUE(splashed) << "the pad splashes when the crowd takes its paint";
    EXPECT_EQ(paint->splash->startColor, engine::Color::FromHex(0x2F80ED));
    for (auto& figure : blue->childMan)
        EXPECT_EQ(figure->SlotMaterials()[0], "Figure_Blue");
    // The crowd object is switched off once parked, and its figures live on as the passengers
    // checked below.
    EXPECT_TRUE(blue->IsOnParking());
    EXPECT_FALSE(blue->gameObject->ActiveSelf());
    EXPECT_FALSE(sound.Walking->IsPlaying()) << "the last crowd parked";

    // Its passengers appear in the blue car, which drives off the board to its finish.
    ASSERT_TRUE(blue->carManager);
    trailtown::Car_Manager& car = *blue->carManager;
    EXPECT_TRUE(car.IS_Running);
    for (auto& passenger : car.CrowdsList)
        EXPECT_TRUE(passenger->ActiveSelf());
    EXPECT_TRUE(sound.Horn->IsPlaying());
    EXPECT_TRUE(sound.Car_Move->IsPlaying());
    EXPECT_FALSE(game.WinPanel->ActiveSelf()) << "the car is still on its way";
    // A copy, taken before the car moves, to measure the drive against.
    Vector3 waiting = car.transform->GetPosition();
    // The car switches itself off at its finish. 600 frames, or 12 s, is the longest it may take.
    for (frame = 0; frame < 600 && car.gameObject->ActiveSelf(); ++frame)
        Idle();
    ASSERT_FALSE(car.gameObject->ActiveSelf()) << "the car never reached its finish";
    EXPECT_GT(car.transform->GetPosition().x, waiting.x + 4) << "it left to the right";
    EXPECT_TRUE(log.Contains("Finish Collider Entr--------"));
    // The level has one crowd and so one car, which makes this first arrival the win.
    EXPECT_EQ(game.WinCounter, 1);
    EXPECT_TRUE(game.WinPanel->ActiveSelf());
    EXPECT_TRUE(sound.Win_Dialog->IsPlaying());
    EXPECT_FALSE(game.IsGameOver);
    EXPECT_FALSE(game.FailPanel->ActiveSelf());

    // "No thanks" on the win panel: the plain reward, the next level, a reload.
    TapPixel(CentreOf(game.NoThnxButton->gameObject));
    // These checks need no further frame: the sound, the locked button and the saved progress
    // follow from the tap, before the reload begins.
    EXPECT_TRUE(sound.BTN_Sound->IsPlaying());
    EXPECT_FALSE(game.NoThnxButton->interactable);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 0), 50);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel", 0), 2);
    Idle(80);  // the reload waits 1.5 real seconds
    ASSERT_TRUE(GameController::instance);
    // The address alone shows that the reload built a new controller. From here on the old one
    // must not be read.
    EXPECT_NE(GameController::instance.Get(), &game);
    EXPECT_EQ(GameController::instance->LevelDisplay->text, "Level-02");
    // The new controller takes its coins and level from the store, so these labels show that the
    // reward and the progress were saved.
    EXPECT_EQ(GameController::instance->CoinDisplay->text, "50");
    EXPECT_EQ(Crowds().size(), 2u);
}

}  // namespace
