// Pole gates, explosives and bridge buttons from their templates in a bare scene, with stand-in crowds
// and bulldozers walking through them.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "game/board/Obstacle_Manager.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/ObstacleTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::Obstacle_Manager;

namespace {

class ObstacleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Obstacles");
    }
    // A missing template is reported by name and gives null instead of being dereferenced, so that
    // a SetUp() can stop with an ASSERT.
    GameObject* Make(const char* templateName, Vector3 at = {}) {
        GameObject* original = world->Templates().Get(templateName);
        EXPECT_NE(original, nullptr) << templateName;
        return original ? engine::Instantiate(*original, at, engine::Quaternion{}) : nullptr;
    }
    // Something tagged like a crowd or a bulldozer that walks where it is told: a kinematic trigger box.
    GameObject* Walker(const char* tag, Vector3 at) {
        GameObject* go = world->CreateObject(std::string("Walker") + tag);
        go->tag = tag;
        go->transform->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Raised by half the box's height, so that the box stands on the walker's position and
        // reaches 0.5 above it.
        box->center = {0, 0.25f, 0};
        box->size = {0.9f, 0.5f, 0.9f};
        auto* body = go->AddComponent<engine::Rigidbody>();
        // The tests place the walker themselves, frame by frame, so neither gravity nor contacts
        // may shift it.
        body->isKinematic = true;
        body->useGravity = false;
        return go;
    }
    void WalkTo(GameObject* walker, Vector3 to, int frames = 10) {
        Vector3 from = walker->transform->GetPosition();
        // Small steps with a frame after each, since one jump could pass over a trigger without
        // touching it. From z -3 to 3 in 10 frames is 0.6 a step, less than the walker's depth of
        // 0.9, so neighbouring positions overlap. With frames at 0 the walker would stay where it
        // is.
        for (int i = 1; i <= frames; ++i) {
            walker->transform->SetPosition(Vector3::Lerp(from, to, static_cast<float>(i) / frames));
            Idle();
        }
    }
};

// ---- pole gate ----

class PoleGateTest : public ObstacleTest {
protected:
    void SetUp() override {
        ObstacleTest::SetUp();
        GameObject* root = Make("PoleGate");
        ASSERT_NE(root, nullptr);
        // Searched from the root, because the template's root stands for the whole gate while the
        // manager sits on its switch.
        gate = root->GetComponentInChildren<Obstacle_Manager>();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->pole && gate->TextON && gate->TextOFF);
        // Runs last, so that the gate has started and set its labels before a test looks at them.
        Idle();
    }
    // 80 degrees is the raised pole and 0 the lowered one. The angle is local, so a turn of the
    // gate itself does not count.
    float PoleAngle() const { return gate->pole->transform->GetLocalEulerAngles().z; }

    Obstacle_Manager* gate = nullptr;
};

TEST_F(PoleGateTest, CrowdsPassingInTurnLowerThenRaiseThePole) {
    EXPECT_NEAR(PoleAngle(), 80, 0.1f);
    EXPECT_TRUE(gate->TextON->ActiveSelf());
    EXPECT_FALSE(gate->TextOFF->ActiveSelf());

    GameObject* first = Walker("Car", {0, 0.02f, -3});
    WalkTo(first, {0, 0.02f, 3});
    EXPECT_EQ(log.Count("pole is moving down"), 1);
    EXPECT_TRUE(gate->IsPoleDown);
    EXPECT_FALSE(gate->TextON->ActiveSelf());
    EXPECT_TRUE(gate->TextOFF->ActiveSelf());
    // 0.6 s for the pole's animation to finish. The flag and the labels have changed by the end of
    // the walk; the angle takes longer.
    Idle(30);
    EXPECT_NEAR(PoleAngle(), 0, 0.1f) << "animation \"1\" lowered it";

    // A new walker from the same side has the opposite effect: what an entry does depends on the
    // pole's state, not on the direction.
    GameObject* second = Walker("Car", {0, 0.02f, -3});
    WalkTo(second, {0, 0.02f, 3});
    EXPECT_EQ(log.Count("pole is moving Up"), 1);
    EXPECT_FALSE(gate->IsPoleDown);
    EXPECT_TRUE(gate->TextON->ActiveSelf());
    EXPECT_FALSE(gate->TextOFF->ActiveSelf());
    Idle(30);
    EXPECT_NEAR(PoleAngle(), 80, 0.1f) << "animation \"2\" raised it";

    // The first walker turns back from z 3 and enters from the far side. It flips the pole like a
    // newcomer, so the gate does not remember who has passed.
    WalkTo(first, {0, 0.02f, 0});
    Idle(30);
    EXPECT_EQ(log.Count("pole is moving down"), 2) << "it toggles on every entry, as often as it is used";
    EXPECT_NEAR(PoleAngle(), 0, 0.1f);
}

TEST_F(PoleGateTest, LeavingOnlyPlaysTheSwitchsOwnAnimationAndLogs) {
    auto* own = gate->gameObject->AddComponent<engine::TweenAnimation>();
    own->animationType = engine::TweenAnimationType::Scale;
    own->endValue = {1.2f, 1, 1.2f};
    // Off, so that a playing tween can come from the gate alone. With it on, the check after
    // entering could fail without the gate doing anything.
    own->autoPlay = false;
    own->Awake();  // built with the fields set here
    GameObject* crowd = Walker("Car", {0, 0.02f, -3});
    // Ends on the switch, entered but not left, so that the two events can be checked apart.
    WalkTo(crowd, {0, 0.02f, 0});
    EXPECT_FALSE(own->GetTween().IsPlaying()) << "not on entering";
    EXPECT_EQ(log.Count("pole is moving down"), 1);
    WalkTo(crowd, {0, 0.02f, 3});
    EXPECT_TRUE(own->GetTween().IsPlaying());
    EXPECT_EQ(log.Count("This Game_Object Name is :: GateSwitch"), 1);
    EXPECT_TRUE(gate->IsPoleDown) << "leaving never switches the pole";
    EXPECT_FALSE(log.Contains("pole is moving Up"));
}

struct TagCase {
    const char* tag;
    // Covers both effects: a tag that switches the pole on entry also gets the log line on
    // leaving, and the other tags get neither.
    bool switches;
};

class PoleGateTagTest : public PoleGateTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(PoleGateTagTest, OnlyCrowdsAndTheBulldozerSwitchIt) {
    GameObject* walker = Walker(GetParam().tag, {0, 0.02f, -3});
    WalkTo(walker, {0, 0.02f, 3});
    EXPECT_EQ(gate->IsPoleDown, GetParam().switches);
    EXPECT_EQ(log.Count("pole is moving down"), GetParam().switches ? 1 : 0);
    EXPECT_EQ(log.Count("This Game_Object Name is :: GateSwitch"), GetParam().switches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, PoleGateTagTest,
                         ::testing::Values(TagCase{"Car", true}, TagCase{"Bulldozer", true},
                                           TagCase{"Vehicle", false}, TagCase{"Plane", false},
                                           TagCase{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PoleGateTest, CrowdWalkingIntoTheDownPoleFails) {
    GameObject* opener = Walker("Car", {0, 0.02f, -3});
    WalkTo(opener, {0, 0.02f, 0});
    Idle(30);
    // The arm of the template's gate spans x -1.5 .. 1.4 at z 2; the crowd starts between switch and arm.
    GameObject* original = world->Templates().Get("Crowd_Blue");
    auto* crowd = engine::Instantiate(*original, {0, 0.02f, 1.3f}, {})->GetComponent<trailtown::Crowd>();
    Idle();
    // Crowds work the switch too, so this makes sure that placing one at z 1.3 has not raised the
    // pole again before it walks.
    ASSERT_TRUE(gate->IsPoleDown);
    crowd->MoveAlongPoints({{0, 0, 1.3f}, {0, 0, 2}, {0, 0, 4}}, true);
    // A disabled collider marks the failed crowd and ends the loop. After 60 frames without one,
    // the EXPECT below fails instead of the test hanging.
    for (int f = 0; f < 60 && crowd->collider->IsEnabled(); ++f)
        Idle();
    EXPECT_FALSE(crowd->collider->IsEnabled()) << "an \"Obsticle\" stops the crowd";
    EXPECT_LT(crowd->transform->GetPosition().z, 2);
}

struct LabelCase {
    bool startsDown;
};

class PoleGateLabelTest : public ObstacleTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PoleGateLabelTest, LabelsAtStartFollowThePole) {
    GameObject* root = Make("PoleGate");
    auto* gate = root->GetComponentInChildren<Obstacle_Manager>();
    // Changed before the first frame, because the start step reads IsPoleDown for the labels and
    // turns the box into a trigger.
    gate->IsPoleDown = GetParam().startsDown;
    gate->GetComponent<engine::BoxCollider>()->isTrigger = false;
    Idle();
    EXPECT_EQ(gate->TextON->ActiveSelf(), !GetParam().startsDown);
    EXPECT_EQ(gate->TextOFF->ActiveSelf(), GetParam().startsDown);
    EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->isTrigger) << "its own box becomes a trigger";
    GameObject* crowd = Walker("Car", {0, 0.02f, -3});
    WalkTo(crowd, {0, 0.02f, 0});
    // One entry reverses the starting state: startsDown true ends with the pole up and the "Up"
    // line, false with the pole down.
    EXPECT_EQ(gate->IsPoleDown, !GetParam().startsDown);
    EXPECT_TRUE(log.Contains(GetParam().startsDown ? "pole is moving Up" : "pole is moving down"));
}

INSTANTIATE_TEST_SUITE_P(Start, PoleGateLabelTest, ::testing::Values(LabelCase{false}, LabelCase{true}));

TEST_F(ObstacleTest, PoleWithoutAnimationIsReportedAndTheGateStillToggles) {
    // Put together by hand rather than from the template, so the pole has no tween animation and
    // the labels are not set. An entry has to flip IsPoleDown even so.
    GameObject* area = world->CreateObject("Gate");
    area->AddComponent<engine::BoxCollider>();
    auto* gate = area->AddComponent<Obstacle_Manager>();
    gate->pole = world->CreateObject("BarePole");
    Idle();
    WalkTo(Walker("Car", {0, 0.02f, -3}), {0, 0.02f, 0});
    EXPECT_TRUE(gate->IsPoleDown);
    EXPECT_TRUE(log.Contains("Pole 'BarePole' has no tween animation; it cannot move"));
}

// ---- explosive ----

class ExplosiveTest : public ObstacleTest {
protected:
    // The effect is an object of its own beside the bomb, so it stays visible when the bomb is
    // switched off. It is linked before Idle(), because the bomb checks its Explosion when it
    // starts.
    void SetUp() override {
        ObstacleTest::SetUp();
        sound = MakeSoundManager(*world);
        blast.source = sound->BombBlast.Get();
        bomb = Make("Bomb", {0, 0, 2});
        effect = Make("BombBlast", {0, 0.35f, 2})->GetComponent<engine::ParticleSystem>();
        bomb->GetComponent<Obstacle_Manager>()->Explosion = effect;
        Idle();
    }
    // Like WalkTo, but asks the sound probe after each frame. From z -1 to 4 in 20 steps is 0.25 a
    // step. frame_ runs on over several calls, so a second walk does not reuse the frame numbers
    // of the first.
    void WalkAndListen(GameObject* walker, Vector3 to) {
        Vector3 from = walker->transform->GetPosition();
        for (int i = 1; i <= 20; ++i) {
            walker->transform->SetPosition(Vector3::Lerp(from, to, i / 20.0f));
            Idle();
            blast.Look(frame_++);
        }
    }

    trailtown::Sound_Manager* sound = nullptr;
    SoundProbe blast;
    GameObject* bomb = nullptr;
    engine::ParticleSystem* effect = nullptr;
    int frame_ = 0;
};

TEST_F(ExplosiveTest, BulldozerSetsItOffOnceAndItVanishes) {
    ASSERT_FALSE(effect->IsAlive());
    WalkAndListen(Walker("Bulldozer", {0, 0.02f, -1}), {0, 0.02f, 4});
    EXPECT_FALSE(bomb->ActiveSelf());
    EXPECT_TRUE(effect->IsAlive()) << "the blast stays where the bomb was";
    EXPECT_TRUE(effect->gameObject->ActiveInHierarchy());
    EXPECT_EQ(log.Count("Bomb"), 1) << "its name";
    EXPECT_EQ(blast.Count(), 1);

    // Walks through the same place after the blast. The switched-off bomb must not react, so both
    // counts stay at 1.
    WalkAndListen(Walker("Car", {0, 0.02f, -1}), {0, 0.02f, 4});
    EXPECT_EQ(blast.Count(), 1) << "gone: nothing left to set off";
    EXPECT_EQ(log.Count("Bomb"), 1);
}

TEST_F(ExplosiveTest, CrowdSetsItOffAndFailsByItsOwnContact) {
    GameObject* original = world->Templates().Get("Crowd_Blue");
    auto* crowd = engine::Instantiate(*original, {0, 0.02f, 0}, {})->GetComponent<trailtown::Crowd>();
    Idle();
    crowd->MoveAlongPoints({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}, true);
    // Looks at the probe in the same frame in which the bomb vanishes and then stops, so the sound
    // has to start no later than that.
    for (int f = 0; f < 60 && bomb->ActiveSelf(); ++f) {
        Idle();
        blast.Look(f);
    }
    EXPECT_FALSE(bomb->ActiveSelf());
    EXPECT_EQ(blast.Count(), 1);
    EXPECT_FALSE(crowd->collider->IsEnabled()) << "the bomb's tag fails the crowd";
    // As many ragdolls as childMan has entries: the contact brings down the whole crowd, not just
    // one of it.
    EXPECT_EQ(engine::FindObjectsOfType<trailtown::RagdollEnabler>().size(), crowd->childMan.size());
}

struct DudCase {
    const char* name;
    const char* walkerTag;
    bool withExplosion;
};

class ExplosiveDudTest : public ExplosiveTest, public ::testing::WithParamInterface<DudCase> {};

TEST_P(ExplosiveDudTest, StaysWhereItIs) {
    // Taken away after the bomb has started in SetUp(), so the bomb has to look at Explosion at
    // the moment of contact. Without one it must neither vanish nor sound, even for a tag that
    // would set it off.
    if (!GetParam().withExplosion) bomb->GetComponent<Obstacle_Manager>()->Explosion.Reset();
    WalkAndListen(Walker(GetParam().walkerTag, {0, 0.02f, -1}), {0, 0.02f, 4});
    EXPECT_TRUE(bomb->ActiveSelf());
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(blast.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExplosiveDudTest,
                         ::testing::Values(DudCase{"NoExplosion", "Car", false},
                                           DudCase{"OtherTag", "Vehicle", true},
                                           DudCase{"Untagged", "Untagged", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, ExplosionInsideTheBombIsReported) {
    GameObject* bomb = Make("Bomb");
    GameObject* fx = Make("BombBlast");
    // As a child, the effect would be switched off together with the bomb. The warning is due at
    // the start, so one frame without a walker is enough.
    fx->transform->SetParent(bomb->transform);
    bomb->GetComponent<Obstacle_Manager>()->Explosion = fx->GetComponent<engine::ParticleSystem>();
    Idle();
    EXPECT_TRUE(log.Contains("Explosive 'Bomb': its Explosion is part of it and vanishes with it unseen"));
}

// ---- bridge button ----

class BridgeTest : public ObstacleTest {
protected:
    void SetUp() override {
        ObstacleTest::SetUp();
        button = Make("BridgeButton");
        manager = button->GetComponent<Obstacle_Manager>();
        for (int i = 0; i < 3; ++i) {
            // Places the tiles at z 1, 1.75 and 2.5. Their order in the list is the order in which
            // they appear, so Tile2 is the last one.
            GameObject* tile = Make("BridgeTile", {0, 0, 1.0f + 0.75f * i});
            tile->name = "Tile" + std::to_string(i);
            tile->SetActive(false);
            manager->Tile.push_back(tile);
        }
        // The routine runs on the trail that was dragged over the button.
        trail = world->CreateObject("Trail")->AddComponent<trailtown::Trail>();
        Idle();
    }
    // Drags over the button for `overFrames` frames and watches for `frames`; returns when each tile showed.
    std::vector<float> Drag(int overFrames, int frames, SoundProbe* sound) {
        // -1 marks a tile that has not been seen yet. The tiles are looked at before Idle() moves
        // the clock, so one shown directly by TileSpawn() gets time 0.
        std::vector<float> shownAt(manager->Tile.size(), -1);
        float start = engine::Time::GetTime();
        for (int f = 0; f < frames; ++f) {
            // One call for each frame over the button and none afterwards, so the later tiles come
            // from routines that are already under way.
            if (f < overFrames) trail->TileSpawn(button);
            for (std::size_t i = 0; i < shownAt.size(); ++i)
                if (shownAt[i] < 0 && manager->Tile[i]->ActiveSelf())
                    shownAt[i] = engine::Time::GetTime() - start;
            if (sound) sound->Look(f);
            Idle();
        }
        return shownAt;
    }

    GameObject* button = nullptr;
    Obstacle_Manager* manager = nullptr;
    trailtown::Trail* trail = nullptr;
};

TEST_F(BridgeTest, TilesAppearATenthOfASecondApartEachWithOneSound) {
    SoundProbe knock(MakeSoundManager(*world)->BridgeCreate.Get());
    // Eight routines overlap. The last one starts in frame 7 and needs 0.2 s, or 10 frames, so it
    // is done by frame 17 of the 30.
    std::vector<float> shownAt = Drag(8, 30, &knock);  // a new routine on each frame over the button
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_FLOAT_EQ(shownAt[0], 0) << "at once, as the drag touches the button";
    // Half a frame of tolerance ties the tile to a single frame: 0.1 s is 5 frames of 0.02 s, the
    // same gap that the knocks show below.
    EXPECT_NEAR(shownAt[1], 0.1f, FRAME / 2);
    EXPECT_NEAR(shownAt[2], 0.2f, FRAME / 2);
    // Eight routines show three tiles each, 24 times in all, yet there are three knocks: a tile
    // sounds when it goes from hidden to shown, and the later routines find it shown already.
    ASSERT_EQ(knock.Count(), 3);
    EXPECT_EQ(knock.frames[1] - knock.frames[0], 5);
    EXPECT_EQ(knock.frames[2] - knock.frames[1], 5);
    EXPECT_EQ(log.Count("BridgeTiles: 3"), 8);
    EXPECT_EQ(log.Count("TileBTN BridgeButton"), 8);
    EXPECT_EQ(log.Count("Tile2"), 8) << "every routine runs to the end";
}

TEST_F(BridgeTest, TilesAlreadyShownAreShownAgainSilently) {
    // Shown beforehand, so no tile goes from hidden to shown and the three routines have nothing
    // to sound for.
    for (auto& tile : manager->Tile)
        tile->SetActive(true);
    SoundProbe knock(MakeSoundManager(*world)->BridgeCreate.Get());
    Drag(3, 20, &knock);
    EXPECT_EQ(knock.Count(), 0);
    for (auto& tile : manager->Tile)
        EXPECT_TRUE(tile->ActiveSelf());
}

TEST_F(BridgeTest, EmptyListOnlyLogsAndWorksWithoutSound) {
    // With no tiles the routine still logs its count. No sound manager is made here, and the null
    // probe tells Drag() not to listen.
    manager->Tile.clear();
    Drag(1, 3, nullptr);
    EXPECT_EQ(log.Count("BridgeTiles: 0"), 1);
}

TEST_F(BridgeTest, TilesArriveSilentlyWithoutASoundManager) {
    // 15 frames are 0.3 s, past the 0.2 s at which the last tile is due. A tile that failed to
    // come would keep its -1 and fail the check below.
    std::vector<float> shownAt = Drag(1, 15, nullptr);
    for (float t : shownAt)
        EXPECT_GE(t, 0);
}

}  // namespace
