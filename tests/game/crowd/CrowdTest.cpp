// A crowd from its template: the walk, the paint point, the bomb, and the ragdolls it leaves.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "game/board/StartMarker.h"
#include "game/board/colorPoint_Manager.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::ColorType;
using trailtown::Crowd;
using trailtown::State;

namespace {

// One blue crowd from its template in an otherwise empty scene. Tests call MoveAlongPoints and
// then step frames by hand.
class CrowdTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Crowd");
        GameObject* original = world->Templates().Get("Crowd_Blue");
        ASSERT_NE(original, nullptr);
        crowd = engine::Instantiate(*original, {0, 0.02f, 0}, engine::Quaternion{})->GetComponent<Crowd>();
        GameObject* cam = world->CreateObject("Camera");
        crowd->camera = cam->AddComponent<engine::Camera>();
        shake = cam->AddComponent<engine::TweenAnimation>();
        // The type and autoPlay are set before Awake is called by hand. With autoPlay off, a
        // playing tween in the bomb test means that the blast started it.
        shake->animationType = engine::TweenAnimationType::ShakePosition;
        shake->autoPlay = false;
        shake->Awake();
        Idle();  // the crowd starts: marker and trail
    }
    // A trigger the crowd can walk over. The tag doubles as the object's name, and the colour is
    // what the crowd's own is compared with.
    GameObject* Pad(const char* tag, ColorType color, Vector3 at) {
        GameObject* go = world->CreateObject(tag);
        go->tag = tag;
        go->transform->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        go->AddComponent<trailtown::colorPoint_Manager>()->colorType = color;
        return go;
    }
    // Points spaced evenly along z from 0 to length: Line(7, 3) gives 0, 0.5, 1 and so on to 3. It
    // needs at least two points, since it divides by n - 1. The height of 5 is deliberately far
    // from the crowd's own, so a walk that followed it would be noticed.
    static std::vector<Vector3> Line(int n, float length) {
        std::vector<Vector3> out;
        for (int i = 0; i < n; ++i)
            out.push_back({0, 5, length * static_cast<float>(i) / static_cast<float>(n - 1)});
        return out;
    }
    // Returns the number of the frame in which the crowd arrived, counted from 1, or -1 if it did
    // not within the limit. A result above 0 therefore means arrival.
    int RunUntilArrived(int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            Idle();
            if (crowd->currentState == State::OnEnd) return f;
        }
        return -1;
    }

    Crowd* crowd = nullptr;
    engine::TweenAnimation* shake = nullptr;
};

TEST_F(CrowdTest, StartsWithAMarkerInItsColourWhoseColliderIsOff) {
    ASSERT_TRUE(crowd->startMarker);
    EXPECT_EQ(crowd->startMarker->Car(), crowd);
    EXPECT_EQ(crowd->startMarker->image->GetMaterial().color, engine::Color::FromHex(0x2F80ED));
    EXPECT_FALSE(crowd->startMarker->collider->IsEnabled());
    ASSERT_TRUE(crowd->GetTrail());
    // The trail sits 0.15 above the crowd's own height of 0.02.
    EXPECT_EQ(crowd->GetTrail()->transform->GetPosition(), (Vector3{0, 0.17f, 0}));
}

// The seconds follow from the number of points alone, at 7 points a second: 14 points take 2 s and
// 7 take 1 s.
struct WalkCase {
    int points;
    float length;
    float seconds;
};

class CrowdWalkTest : public CrowdTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(CrowdWalkTest, WalkTakesPointsOverSpeedSecondsWhateverTheLength) {
    crowd->transform->SetPosition({7, 3, 7});  // every walk starts from where the crowd started
    crowd->MoveAlongPoints(Line(GetParam().points, GetParam().length), true);
    EXPECT_EQ(crowd->transform->GetPosition(), (Vector3{0, 0.02f, 0}));
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one. 2 s at 0.02 s a frame gives 100.
    int expected = static_cast<int>(GetParam().seconds / FRAME + 0.5f);
    // The crowd must still be moving two frames before the expected end, and then arrive within
    // four more. For 100 frames that allows arrival in frames 99 to 102.
    for (int f = 0; f < expected - 2; ++f) {
        Idle();
        ASSERT_EQ(crowd->currentState, State::Moving) << "frame " << f;
        ASSERT_NEAR(crowd->transform->GetPosition().y, 0.02f, 1e-4f) << "the drawn heights are ignored";
    }
    int arrivedAfter = RunUntilArrived(4);
    EXPECT_GT(arrivedAfter, 0);
    EXPECT_TRUE(crowd->IsOnParking());
    // Arrival switches the whole crowd object off, yet its position can still be read.
    EXPECT_FALSE(crowd->gameObject->ActiveSelf());
    EXPECT_NEAR(crowd->transform->GetPosition().z, GetParam().length, 1e-3f);
}

// The first two cases differ only in length, 5 against 15, and must take the same time.
INSTANTIATE_TEST_SUITE_P(Trails, CrowdWalkTest,
                         ::testing::Values(WalkCase{14, 5, 2.0f}, WalkCase{14, 15, 2.0f},
                                           WalkCase{7, 10, 1.0f}));

TEST_F(CrowdTest, ArrivalAfterTheLevelFailedLeavesTheCarStillOncePerFigure) {
    GameObject* gameObject = world->CreateObject("Game");
    auto* game = gameObject->AddComponent<trailtown::GameController>();
    Idle();  // its level start clears the flag
    game->IsGameOver = true;
    bool endOfTrail = false;
    Crowd::EndOfTrailEvent.Add([&](bool parked) { endOfTrail = parked; });
    crowd->MoveAlongPoints(Line(7, 3), true);
    // Seven points take 1 s, or 50 frames, so 80 leaves room to spare.
    EXPECT_GT(RunUntilArrived(80), 0);
    EXPECT_TRUE(endOfTrail);
    // The message comes once for each figure, so the count has to equal the number of figures.
    EXPECT_EQ(log.Count("GameOver car is not moving "), static_cast<int>(crowd->childMan.size()));
}

TEST_F(CrowdTest, PaintPointOfItsColourRepaintsEveryFigureAndAnotherColourOnlyLogs) {
    // The pads lie at z = 1 and z = 3, so the crowd meets the wrong colour first and its own
    // second.
    Pad("Paint", ColorType::Red, {0, 0.1f, 1});
    Pad("Paint", ColorType::Blue, {0, 0.1f, 3});
    crowd->MoveAlongPoints(Line(28, 4), true);
    // Ends once the crowd is past z = 2 or after 80 frames. The figures are then checked between
    // the two pads, when only the red one has been touched.
    for (int f = 0; f < 80 && crowd->currentState == State::Moving; ++f) {
        Idle();
        if (crowd->transform->GetPosition().z > 2) break;
    }
    EXPECT_TRUE(log.Contains("Wrong Color Painting Point"));
    for (auto& figure : crowd->childMan)
        EXPECT_EQ(figure->SlotMaterials()[0], "FigureNeutral");
    RunUntilArrived(200);
    for (auto& figure : crowd->childMan)
        EXPECT_EQ(figure->SlotMaterials()[0], "Figure_Blue");
}

TEST_F(CrowdTest, BombBlastsTheFiguresWithoutEffectOrVibration) {
    world->CreateObject("Sound")->AddComponent<trailtown::Sound_Manager>();
    GameObject* bomb = world->CreateObject("Bomb");
    bomb->tag = "Bomb";
    bomb->transform->SetPosition({0, 0.25f, 2});
    bomb->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    crowd->MoveAlongPoints(Line(21, 4), true);
    // The blast switches the crowd's collider off, which makes it the sign to wait for. The state
    // is no use for that, as it stays Moving.
    for (int f = 0; f < 120 && crowd->collider->IsEnabled(); ++f)
        Idle();
    EXPECT_FALSE(crowd->collider->IsEnabled());
    EXPECT_EQ(crowd->currentState, State::Moving);
    float stoppedAt = crowd->transform->GetPosition().z;
    EXPECT_LT(stoppedAt, 2);
    EXPECT_EQ(vibrations, 0);
    EXPECT_TRUE(shake->GetTween().IsPlaying());
    // With a start position of 0, rfind can match only at the beginning of the name, so any result
    // other than 0 means the name does not start with that text.
    for (auto* fx : engine::FindObjectsOfType<engine::ParticleSystem>())
        EXPECT_NE(fx->gameObject->name.rfind("CollisionEffect", 0), 0u) << "no collision effect on a bomb";

    auto dolls = engine::FindObjectsOfType<trailtown::RagdollEnabler>();
    ASSERT_EQ(dolls.size(), crowd->childMan.size());
    // One step of physics, so that the throw shows in the velocities read below.
    Idle();
    for (auto* doll : dolls) {
        ASSERT_EQ(doll->Rigidbodies.size(), 4u);
        for (auto& joint : doll->Joints)
            EXPECT_FALSE(joint->enableCollision) << "the blast leaves the joints as the template has them";
        for (auto& body : doll->Rigidbodies)
            EXPECT_GT(body->GetVelocity().y, 10) << "thrown upwards";
    }
    // The state still says Moving, so only an unchanged position after more frames proves that the
    // walk has stopped.
    Idle(10);
    EXPECT_FLOAT_EQ(crowd->transform->GetPosition().z, stoppedAt);
}

}  // namespace
