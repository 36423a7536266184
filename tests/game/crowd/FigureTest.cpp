// Figures taking colours, ragdolls being thrown, and the start marker and target point of the board.
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/StartMarker.h"
#include "game/board/TargetPoint.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/crowd/RagdollEnabler.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;

namespace {

class FigureTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Figures");
    }
    // Makes a whole crowd and returns the first figure found in it. The frame in between lets its
    // components start.
    trailtown::Crowd_Manager* Figure() {
        GameObject* crowd = engine::Instantiate(*world->Templates().Get("Crowd_Blue"));
        Idle();
        return crowd->GetComponentInChildren<trailtown::Crowd_Manager>();
    }
    // No frame is run here, so a test can set up the bodies before physics has moved them.
    trailtown::RagdollEnabler* Ragdoll() {
        return engine::Instantiate(*world->Templates().Get("Ragdoll_Red"), {0, 3, 0}, engine::Quaternion{})
            ->GetComponent<trailtown::RagdollEnabler>();
    }
};

TEST_F(FigureTest, ColourChangeTakesTheMaterialOfTheColourIntoItsSlot) {
    trailtown::Crowd_Manager* figure = Figure();
    // The expected list is a copy of the real slots with only entry 0 changed, so comparing whole
    // lists also catches a change to any other slot.
    std::vector<std::string> expected = figure->SlotMaterials();
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(expected[0], "FigureNeutral");
    expected[0] = "Figure_Green";
    figure->ColorManager(4);
    EXPECT_EQ(figure->SlotMaterials(), expected) << "only the body slot takes the colour";
    // 4 is accepted, while 5 and -1 fall outside the ids on either side. Both are logged and leave
    // the green material from before in place.
    figure->ColorManager(5);
    EXPECT_TRUE(log.Contains("ColorID not maching"));
    figure->ColorManager(-1);
    EXPECT_EQ(log.Count("ColorID not maching"), 2);
    EXPECT_EQ(figure->SlotMaterials()[0], "Figure_Green");
}

TEST_F(FigureTest, MaterialIndexOutsideTheListWarnsAndChangesNothing) {
    trailtown::Crowd_Manager* figure = Figure();
    // The size of the list is the first index past its end. The next call does the reverse, a
    // valid material with a slot that does not exist, so each half of the range check is met once,
    // with the same warning.
    figure->Set_Selected_Texture(static_cast<int>(figure->NEW_Matirial.size()));
    figure->Matirial_POS = 7;  // a slot the figure does not have
    figure->Set_Selected_Texture(0);
    EXPECT_EQ(log.Count("Material position out of range or NEW_Material not set."), 2);
    EXPECT_EQ(figure->SlotMaterials()[0], "FigureNeutral");
}

TEST_F(FigureTest, WalkSetsTheRunSpeedOfTheAnimation) {
    trailtown::Crowd_Manager* figure = Figure();
    figure->WalkAnim(5);
    figure->SitAnimation(false);
    EXPECT_EQ(figure->anim->GetFloat("RunSpeed"), 5);
    EXPECT_TRUE(figure->anim->GetBool("IsSitting"));
}

TEST_F(FigureTest, KnockOverStartsEveryBodyFromRestWithGravityAndCollidingLimbs) {
    trailtown::RagdollEnabler* doll = Ragdoll();
    ASSERT_EQ(doll->Rigidbodies.size(), 4u);
    ASSERT_EQ(doll->Joints.size(), 3u);
    for (auto& b : doll->Rigidbodies) {
        // Gravity off and a velocity of 3 on each axis are the opposite of what is expected, so
        // the checks cannot pass on bodies that were left alone.
        b->useGravity = false;
        b->SetVelocity({3, 3, 3});
    }
    doll->EnableRagdoll(1);
    // Read straight after the call with no frame in between, since gravity would already have
    // given the bodies some speed.
    for (auto& b : doll->Rigidbodies) {
        EXPECT_TRUE(b->useGravity);
        EXPECT_EQ(b->GetVelocity(), Vector3::Zero());
    }
    for (auto& j : doll->Joints)
        EXPECT_TRUE(j->enableCollision);
}

TEST_F(FigureTest, BlastThrowsEachBodyNearlyStraightUpAndOtherStrengthsDoNothing) {
    // Fifty calls with the same arguments are held to bounds rather than to one value: a magnitude
    // from 8 up to but not including 20, and less than 2 degrees away from straight up.
    for (int i = 0; i < 50; ++i) {
        Vector3 v = trailtown::RagdollEnabler::ThrowImpulse(8, 20, 10, 20);
        float m = v.Magnitude();
        EXPECT_GE(m, 8 - 1e-3f);
        EXPECT_LT(m, 20);
        // v.y / m is the cosine of the angle to the vertical, and 57.29578 turns radians into
        // degrees.
        EXPECT_LT(std::acos(v.y / m) * 57.29578f, 2.0f);
    }
    trailtown::RagdollEnabler* doll = Ragdoll();
    // With gravity off, a frame of physics leaves resting bodies at rest, so any velocity
    // afterwards could only come from the call with strength 3.
    for (auto& b : doll->Rigidbodies)
        b->useGravity = false;
    doll->EnableRagdoll(3);
    Idle();
    for (auto& b : doll->Rigidbodies)
        EXPECT_EQ(b->GetVelocity(), Vector3::Zero());
}

class BoardPieceTest : public FigureTest {};

TEST_F(BoardPieceTest, TargetTextureScrollsWithGameTimeAndStopsWhenTheClockIsFrozen) {
    // A second bay using the same material name. If the scroll changed the shared material, this
    // one's offset would move too.
    GameObject* other = world->CreateObject("OtherBay");
    other->AddComponent<engine::MeshRenderer>()->material = "Parking_Blue";
    GameObject* bay = world->CreateObject("Bay");
    bay->AddComponent<engine::MeshRenderer>()->material = "Parking_Blue";
    auto* target = bay->AddComponent<trailtown::TargetPoint>();
    Idle(500);  // 10 s of game time
    ASSERT_NE(target->mat, nullptr);
    float t = engine::Time::GetTime();
    // The offset is not wrapped at 1: after ten seconds it is about 0.15 * 10 = 1.5.
    EXPECT_NEAR(target->mat->textureOffset.x, 0.15f * t, 1e-4f);
    EXPECT_EQ(target->mat->textureOffset.y, 0);
    EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->sharedMaterial->textureOffset.x, 0)
        << "the scroll runs on the bay's own copy";
    engine::Time::SetTimeScale(0);
    // The frozen value is taken two frames after the clock stops, so an update still under way at
    // the change does not count as scrolling.
    Idle(2);
    float frozen = target->mat->textureOffset.x;
    Idle(20);
    EXPECT_EQ(target->mat->textureOffset.x, frozen);
}

TEST_F(BoardPieceTest, MarkerPulseRestartsFromZeroAfterThreeQuartersOfASecond) {
    GameObject* m = engine::Instantiate(*world->Templates().Get("StartMarker"));
    auto* marker = m->GetComponent<trailtown::StartMarker>();
    marker->Activate();
    EXPECT_TRUE(marker->collider->IsEnabled());
    // 60 frames are 1.2 s, past the wait of three quarters of a second, so the image has begun to
    // grow.
    Idle(60);
    EXPECT_GT(marker->image->transform->GetLocalScale().x, 0.1f);
    // Activating a marker that is already pulsing must start it over: the scale drops to zero at
    // once and the wait runs again in full.
    marker->Activate();
    EXPECT_EQ(marker->image->transform->GetLocalScale(), Vector3::Zero());
    Idle(30);  // 0.6 s: still waiting
    EXPECT_EQ(marker->image->transform->GetLocalScale(), Vector3::Zero());
    // 45 frames in all since the restart, or 0.9 s, so the wait of 0.75 s is over and growth has
    // begun.
    Idle(15);
    EXPECT_GT(marker->image->transform->GetLocalScale().x, 0);
    marker->Deactivate();
    EXPECT_FALSE(marker->image->gameObject->ActiveSelf());
    EXPECT_FALSE(marker->collider->IsEnabled());
}

}  // namespace
