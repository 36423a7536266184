// The drawing rules of a trail, driven directly: spacing, the cap, parkings, paint points, forbidden
// ground and the release.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/board/colorPoint_Manager.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::ColorType;
using trailtown::Trail;

namespace {

// Builds a small scene in code and feeds a Trail by calling its drawing methods directly, with no
// level, camera or pointer. SetUp wires the trail to a crowd, a ground and its own parking, then
// calls Init and Begin in that order, so a test starts with one pressed point at the crowd's
// position, the origin. From there tests add points through Modify, PaintPoint and ParkingReached,
// break the trail with BaseCollide, and release it with End. Results are read back from the point
// list, the state flags, the ribbon's vertex count and the log.
class TrailTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Trail");
        ground = world->CreateObject("Ground");
        GameObject* crowdObject = world->CreateObject("Crowd");
        crowd = crowdObject->AddComponent<trailtown::Crowd>();
        parking = world->CreateObject("Parking");
        // The height of 0.5 differs from the ground's on purpose of the later check: the closing
        // point takes x and z from here but its y from the ground.
        parking->transform->SetPosition({0, 0.5f, 10});
        otherParking = world->CreateObject("OtherParking");
        GameObject* t = world->CreateObject("Trail");
        t->AddComponent<engine::MeshFilter>();
        t->AddComponent<engine::MeshRenderer>();
        trail = t->AddComponent<Trail>();
        trail->meshF = t->GetComponent<engine::MeshFilter>();
        trail->meshR = t->GetComponent<engine::MeshRenderer>();
        trail->colorType = ColorType::Red;
        trail->Init(crowd, ground->transform, parking);
        trail->Begin();
    }
    GameObject* Paint(ColorType c) {
        GameObject* p = world->CreateObject("Paint");
        p->AddComponent<trailtown::colorPoint_Manager>()->colorType = c;
        return p;
    }
    // Points along +x, `spacing` apart, after the pressed point at the origin.
    void DragAlong(int count, float spacing = 0.5f) {
        // Continues from the last accepted point, so a second call carries on where the trail
        // ended. The default step of 0.5 is well over the 0.3 a point needs to be taken.
        float x = trail->points.empty() ? 0 : trail->points.back().x;
        for (int i = 0; i < count; ++i)
            trail->Modify({x += spacing, 0, 0});
    }

    GameObject* ground = nullptr;
    GameObject* parking = nullptr;
    GameObject* otherParking = nullptr;
    trailtown::Crowd* crowd = nullptr;
    Trail* trail = nullptr;
};

struct SpacingCase {
    float distance;
    bool taken;
};

class TrailSpacingTest : public TrailTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(TrailSpacingTest, PointIsTakenFromThreeTenthsOn) {
    // The pressed point is at the origin, so the z value is exactly the distance to the previous
    // point.
    trail->Modify({0, 0, GetParam().distance});
    EXPECT_EQ(trail->points.size(), GetParam().taken ? 2u : 1u);
}

// The values close in on the limit from both sides: 0.29 is refused, and 0.3 itself is already far
// enough.
INSTANTIATE_TEST_SUITE_P(Distances, TrailSpacingTest,
                         ::testing::Values(SpacingCase{0.1f, false}, SpacingCase{0.29f, false},
                                           SpacingCase{0.3f, true}, SpacingCase{0.31f, true}));

TEST_F(TrailTest, WithThreeHundredPointsOneMoreIsTakenAndThenNoMore) {
    // The pressed point counts too: 1 + 299 = 300.
    DragAlong(299);
    ASSERT_EQ(trail->points.size(), 300u);
    DragAlong(1);
    EXPECT_EQ(trail->points.size(), 301u);
    // A trail of 300 may still grow by one, but at 301 further points are refused, so the largest
    // dragged trail is 301.
    DragAlong(5);
    EXPECT_EQ(trail->points.size(), 301u);
    // The parking closes the trail beyond the cap.
    trail->ParkingReached({200, 0, 0}, parking);
    // Reaching the parking adds two points, the place of contact and the bay: 301 + 2 = 303.
    EXPECT_EQ(trail->points.size(), 303u);
}

TEST_F(TrailTest, EveryAcceptedPointRebuildsTheRibbonAndOnePointShowsNone) {
    EXPECT_EQ(trail->RibbonVertexCount(), 0);
    DragAlong(1);
    // This is 40 vertices for two points. The next point raises the 11 to 21, which gives 60, so
    // one more segment costs 20 vertices.
    EXPECT_EQ(trail->RibbonVertexCount(), 2 * (8 + 11) + 2);
    DragAlong(1);
    EXPECT_EQ(trail->RibbonVertexCount(), 2 * (8 + 21) + 2);
    // Only 0.1 from the last point, so it is refused and the ribbon stays as it was.
    trail->Modify(trail->points.back() + Vector3{0.1f, 0, 0});
    EXPECT_EQ(trail->RibbonVertexCount(), 2 * (8 + 21) + 2);
}

TEST_F(TrailTest, OwnParkingClosesAtTheBayOnTheGroundAndOtherParkingsAreIgnored) {
    ground->transform->SetPosition({0, 0.25f, 0});
    DragAlong(3);
    trail->ParkingReached({2, 0, 0}, otherParking);
    EXPECT_FALSE(trail->IsParkingFound());
    EXPECT_EQ(trail->points.size(), 4u);
    trail->ParkingReached({2, 0, 0}, parking);
    EXPECT_TRUE(trail->IsParkingFound());
    ASSERT_EQ(trail->points.size(), 6u);
    // Index 4 holds the contact point and index 5 the bay. The y of 0.25 is the ground's, not the
    // parking's 0.5.
    EXPECT_EQ(trail->points[5], (Vector3{0, 0.25f, 10}));
    // Once the parking is found the trail is closed, and dragging on adds nothing.
    DragAlong(3);
    EXPECT_EQ(trail->points.size(), 6u);
}

TEST_F(TrailTest, PaintPointCountsOnlyInItsColourAndOnlyBeforeTheParking) {
    // A blue point on a red trail does not set the paint flag, but its position still joins the
    // trail: 1 + 1 = 2 points.
    trail->PaintPoint({0, 0, 1}, Paint(ColorType::Blue));
    EXPECT_FALSE(trail->IsPaint());
    EXPECT_TRUE(log.Contains("Wrong Color Point"));
    EXPECT_EQ(trail->points.size(), 2u) << "another colour is ground";

    trail->ParkingReached({0, 0, 2}, parking);
    // The colour is right this time, but the parking came first, so the paint no longer counts.
    trail->PaintPoint({0, 0, 3}, Paint(ColorType::Red));
    EXPECT_FALSE(trail->IsPaint());
    trail->End({}, "Crowd");
    EXPECT_TRUE(trail->points.empty()) << "parked without its paint point: wiped";
}

TEST_F(TrailTest, CompleteTrailStaysOnReleaseAndAnotherPressStartsAgainAtTheCrowd) {
    trail->PaintPoint({0, 0, 1}, Paint(ColorType::Red));
    EXPECT_TRUE(log.Contains("Color match with the crowd :: Red"));
    trail->ParkingReached({0, 0, 2}, parking);
    trail->End({}, "Crowd");
    EXPECT_TRUE(trail->IsSplineEnded());
    // One pressed point, one from the paint and two from the parking make four, and the release
    // keeps them.
    EXPECT_EQ(trail->points.size(), 4u);
    EXPECT_TRUE(log.Contains("Only One Crowd Moving"));

    // The crowd is moved so that a new start at its position can be told from the old start at the
    // origin.
    crowd->transform->SetPosition({3, 0, 3});
    trail->Begin();
    ASSERT_EQ(trail->points.size(), 1u);
    EXPECT_EQ(trail->points[0], (Vector3{3, 0, 3}));
    EXPECT_FALSE(trail->IsSplineEnded());
}

TEST_F(TrailTest, ForbiddenGroundAfterTheParkingLeavesTheTrail) {
    trail->PaintPoint({0, 0, 1}, Paint(ColorType::Red));
    trail->ParkingReached({0, 0, 2}, parking);
    // The trail is already closed by the parking, so this hit neither adds a point nor marks a
    // wrong path nor vibrates.
    trail->BaseCollide({0, 0, 3});
    EXPECT_EQ(trail->points.size(), 4u);
    EXPECT_FALSE(trail->IsWrongPath());
    EXPECT_EQ(vibrations, 0);
}

TEST_F(TrailTest, BulldozerTrailNeedsNoParkingButABrokenOneIsWiped) {
    trail->car.Reset();
    trail->End({}, "Bulldozer");
    // With the Bulldozer name a release counts as complete even with just the pressed point,
    // without paint or parking.
    EXPECT_TRUE(trail->IsSplineEnded());
    EXPECT_EQ(trail->points.size(), 1u);

    trail->BaseCollide({});
    // The same release that kept the trail above wipes it after the forbidden ground, and leaves
    // the wrong path flag down for the next press.
    trail->End({}, "Bulldozer");
    EXPECT_TRUE(trail->points.empty());
    EXPECT_FALSE(trail->IsWrongPath());
    EXPECT_TRUE(log.Contains("this is a Bulldozer line"));
}

}  // namespace
