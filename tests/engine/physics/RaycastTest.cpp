// Ray casts from the camera through the screen: nearest hit, triggers, distance limits and
// freshly moved or spawned colliders.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// A 720x1280 screen and a camera at z = -10 looking along +Z; its near plane is at z = -9.7.
class Raycasts : public PhysicsTest {
protected:
    // The base SetUp must run first, since it registers the camera type and creates the world that
    // holds the camera.
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* go = world_->CreateObject("Camera");
        go->tag = "MainCamera";
        go->transform->SetPosition({0, 0, -10});
        camera_ = go->AddComponent<engine::Camera>();
    }
    // (360, 640) is the middle of the 720x1280 screen, so the ray runs along +Z at x = y = 0 and
    // starts on the near plane. It must follow the screen size set in SetUp().
    engine::Ray CentreRay() const { return camera_->ScreenPointToRay({360, 640, 0}); }
    // Returns the name of the object hit, or "nothing" on a miss, so no test object may carry that
    // name. The default trigger mode leaves the choice to the global setting.
    std::string HitName(float maxDistance = Physics::INFINITE_DISTANCE,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast(CentreRay(), hit, maxDistance, q)) return "nothing";
        return hit.collider->gameObject->name;
    }
    engine::Camera* camera_ = nullptr;
};

TEST_F(Raycasts, CentreRayHitsTheNearestCollider) {
    // Created before the nearer box, so returning the first collider made would fail the test.
    Box("Far", Kind::S, {0, 0, 5});
    Box("Near", Kind::S, {0, 0, 0});
    // Closer to the camera but spans x 2.5 to 3.5, off the ray. It would win if only depth were
    // compared.
    Box("Aside", Kind::S, {3, 0, -5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(CentreRay(), hit));
    EXPECT_EQ(hit.collider->gameObject->name, "Near");
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The near plane at -9.7 to the front face at -0.5 is 9.2. Measured from the camera itself it
    // would be 9.5.
    EXPECT_NEAR(hit.distance, 9.2f, 1e-3f);  // from the near plane
    EXPECT_EQ(hit.transform, hit.collider->transform);
    // A static box has no Rigidbody, so callers must be ready for null here.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Raycasts, TriggersAreHitUnlessIgnored) {
    Box("Solid", Kind::S, {0, 0, 0});
    // The trigger stands in front of the solid box, so the name returned tells whether triggers
    // counted.
    Box("Parking", Kind::St, {0, 0, -3});
    EXPECT_EQ(HitName(), "Parking");
    EXPECT_EQ(HitName(Physics::INFINITE_DISTANCE, QueryTriggerInteraction::Ignore), "Solid");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(HitName(), "Solid");
    // An explicit mode overrides the global setting, which is still off here.
    EXPECT_EQ(HitName(Physics::INFINITE_DISTANCE, QueryTriggerInteraction::Collide), "Parking");
}

TEST_F(Raycasts, MaxDistanceLimitsTheRay) {
    Box("Target", Kind::S, {0, 0, 0});  // front face 9.2 from the near plane
    EXPECT_EQ(HitName(9.0f), "nothing");
    EXPECT_EQ(HitName(9.3f), "Target");
    // A limit of 0 means no reach at all, not an unlimited ray.
    EXPECT_EQ(HitName(0), "nothing");
}

TEST_F(Raycasts, ColliderAroundTheOriginIsSkipped) {
    // Spans z -12 to -8, so the ray's start at -9.7 lies inside it.
    Box("Room", Kind::S, {0, 0, -10}, {4, 4, 4});
    Box("Target", Kind::S, {0, 0, 0});
    EXPECT_EQ(HitName(), "Target");
}

TEST_F(Raycasts, SeesObjectsMovedOrSpawnedThisFrame) {
    engine::GameObject* moved = Box("Moved", Kind::S, {5, 0, 0});
    // Lets physics take in the box at x = 5 first, so the next hit depends on the cast noticing
    // the move without another step.
    Step();
    EXPECT_EQ(HitName(), "nothing");
    moved->transform->SetPosition({0, 0, 0});
    EXPECT_EQ(HitName(), "Moved");
    // A kinematic trigger this time, in front of the moved box and cast at before any step has
    // seen it.
    Box("Spawned", Kind::Kt, {0, 0, -5});
    EXPECT_EQ(HitName(), "Spawned");
}

TEST_F(Raycasts, SeesADynamicBodyMovedByCode) {
    engine::GameObject* body = Box("Body", Kind::D, {5, 0, 0});
    Step();
    // The position set by code must win over the pose physics holds for the body from the last
    // step.
    body->transform->SetPosition({0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(CentreRay(), hit));
    EXPECT_EQ(hit.collider->gameObject, body);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<engine::Rigidbody>());
}

TEST_F(Raycasts, DisabledOrInactiveCollidersAreNotHit) {
    engine::GameObject* a = Box("A", Kind::S, {0, 0, 0});
    engine::GameObject* b = Box("B", Kind::St, {0, 0, 2});
    // The farthest of the three, so it is hit only if both boxes in front are left out: one
    // through its disabled collider, the other through its inactive object.
    Box("C", Kind::S, {0, 0, 4});
    a->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    EXPECT_EQ(HitName(), "C");
}

TEST_F(Raycasts, ChildColliderOfABodyReportsTheBodyTransform) {
    engine::GameObject* car = world_->CreateObject("Car");
    car->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::GameObject* shell = world_->CreateObject("Shell");
    shell->transform->SetParent(car->transform);
    auto* box = shell->AddComponent<engine::BoxCollider>();
    // The offset puts the box's front face at 1 - 0.5 = 0.5, which the hit point below confirms.
    box->center = {0, 0, 1};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(CentreRay(), hit));
    EXPECT_EQ(hit.collider, box);
    // The collider reported is the child's, but the transform is that of the object holding the
    // Rigidbody.
    EXPECT_EQ(hit.transform, car->transform);
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-3f);
}

TEST_F(Raycasts, ScaledAndRotatedBoxesUseTheirRealShape) {
    engine::GameObject* go = Box("Plank", Kind::S, {0, 0, 0});
    // Scaling the unit box by 4 along Z gives a half length of 2, so the front face moves to z =
    // -2.
    go->transform->SetLocalScale({1, 1, 4});
    EXPECT_EQ(HitName(), "Plank");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(CentreRay(), hit));
    EXPECT_NEAR(hit.point.z, -2, 1e-3f);
    go->transform->SetEulerAngles({0, 90, 0});  // the long side now lies along X
    ASSERT_TRUE(Physics::Raycast(CentreRay(), hit));
    // After the turn only the plank's thickness of 1 faces the ray. A shape kept from before the
    // turn would still give -2.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
}

// A batch of casts sees the scene as at its first cast; nested batches end with the outermost, and a
// physics step or the end of the batch brings the moves in.
TEST_F(Raycasts, ABatchOfCastsSeesTheSceneAsAtItsFirstCast) {
    engine::GameObject* box = Box("Moved", Kind::S, {5, 0, 0});
    {
        engine::QueryBatch batch;
        // This first cast fixes what the batch sees, so it has to come before the move.
        EXPECT_EQ(HitName(), "nothing");
        box->transform->SetPosition({0, 0, 0});
        EXPECT_EQ(HitName(), "nothing") << "moved after the batch's first cast";
        {
            engine::QueryBatch inner;
            EXPECT_EQ(HitName(), "nothing");
        }
        EXPECT_EQ(HitName(), "nothing") << "an inner batch ending does not end the outer one";
    }
    // The batch has ended, so the move shows without any physics step in between.
    EXPECT_EQ(HitName(), "Moved");
    {
        engine::QueryBatch batch;
        // The reverse case: the box starts on the ray and leaves it, so a stale scene would show
        // as a hit.
        EXPECT_EQ(HitName(), "Moved");
        box->transform->SetPosition({5, 0, 0});
        Step();  // a physics step syncs the scene again
        EXPECT_EQ(HitName(), "nothing");
    }
}

}  // namespace
}  // namespace physicstest
