// The route preview: what it draws for the waiting cars (their colours, a line from each car to the
// finish it drives into), what counts as a route a player cannot see, and that it fades and goes once
// the crowds set off, on the shipped boards and their real pointer.
#include <set>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/Car_pathManager.h"
#include "game/cars/RoutePreview.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::Car_Manager;
using trailtown::ColorType;
using trailtown::LevelManager;
using trailtown::MouseController;
using trailtown::RoutePreview;

namespace {

constexpr float Y = 0.3f;  // a car's origin above the road

// One car for SpawnCars. With withRoute false the marker's path component gets no route object at
// all, whereas an empty route still gives it a route object without way-points.
struct CarSetup {
    const char* templateName;
    Vector3 at;
    std::vector<Vector3> route;
    bool withRoute = true;
};

// No board is loaded here: the scene holds a camera and a spawner, and each test adds the cars and
// finishes it needs.
class RoutePreviewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Routes");
        GameObject* cam = world->CreateObject("Camera");
        cam->tag = "MainCamera";
        // The camera looks down at the road. Pitched 57 degrees at height 25.16, its centre line
        // meets the ground about 25.16 / tan 57° = 16.3 ahead, near z = -0.6. The off-screen cases
        // below depend on this view, so moving the camera changes which routes count as visible.
        cam->transform->SetPosition({0, 25.16f, -16.939f});
        cam->transform->SetRotation(engine::Quaternion::Euler(57, 0, 0));
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        spawner = world->CreateObject("Spawner")->AddComponent<LevelManager>();
        spawner->camera = camera;
    }

    // Places a trigger box centred on the given point and tagged Finish. The size is the full
    // extent, so each face lies half of it away from the centre.
    void Finish(Vector3 at, Vector3 size) {
        GameObject* go = world->CreateObject("Finish");
        go->tag = "Finish";
        go->transform->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
    }

    // Cars as the spawner makes them, which shows their routes.
    RoutePreview* SpawnCars(const std::vector<CarSetup>& setups) {
        // CAR_POSITION and CAR_PREFAB are parallel lists: entry i of both describes car i, so each
        // pass of the loop must push exactly one entry to each.
        trailtown::CAR_MANAGER layout;
        layout.SpownOBJ = world->CreateObject("Cars");
        for (const CarSetup& setup : setups) {
            GameObject* marker = world->CreateObject("CarPosition");
            marker->transform->SetPosition(setup.at);
            auto* path = marker->AddComponent<trailtown::Car_pathManager>();
            if (setup.withRoute) {
                GameObject* route = world->CreateObject("Route");
                for (const Vector3& p : setup.route) {
                    // Way-points become children of the route object in the order of the list, and
                    // that order is the order of the drive.
                    GameObject* point = world->CreateObject("WayPoint");
                    point->transform->SetParent(route->transform);
                    point->transform->SetPosition(p);
                }
                path->Path_Parent_Obj = route->transform;
            }
            layout.CAR_POSITION.push_back(marker);
            layout.CAR_PREFAB.push_back(world->Templates().Get(setup.templateName));
        }
        spawner->_carManager.push_back(layout);
        // Spawns the layout just pushed: its index is the new size less one, so 0 on the first
        // call.
        spawner->Spawn_Car(static_cast<int>(spawner->_carManager.size()) - 1);
        return Preview();
    }

    // Finds the preview in the scene, which may hold one at most. Returns null when there is none,
    // so callers check the result before using it.
    static RoutePreview* Preview() {
        auto previews = engine::FindObjectsOfType<RoutePreview>();
        EXPECT_LE(previews.size(), 1u);
        return previews.empty() ? nullptr : previews[0];
    }

    // The colours the preview's mesh is drawn in, without their alpha.
    static std::set<std::tuple<float, float, float>> MeshColours(const RoutePreview& preview) {
        // A set folds the many vertices of one colour into a single entry. Comparing it with the
        // expected set therefore shows both that each colour is drawn and that no other is. The
        // floats are compared exactly, so a rounded vertex colour would count as a different one.
        std::set<std::tuple<float, float, float>> out;
        auto* filter = preview.gameObject->GetComponent<engine::MeshFilter>();
        EXPECT_TRUE(filter && filter->sharedMesh);
        if (!filter || !filter->sharedMesh) return out;
        for (const engine::Color& c : filter->sharedMesh->Data().colors)
            out.insert({c.r, c.g, c.b});
        return out;
    }
    static std::tuple<float, float, float> Rgb(ColorType c) {
        engine::Color k = RoutePreview::ColorOf(c);
        return {k.r, k.g, k.b};
    }

    LevelManager* spawner = nullptr;
};

TEST_F(RoutePreviewTest, EachCarsRouteRunsInItsColourFromTheCarToTheFinishItDrivesInto) {
    // The box is 0.6 wide around x = 6.8, so its near face is at 6.8 - 0.3 = 6.5 and its far face
    // at 7.1. The blue route's last way-point at 7.8 lies beyond both, which is what makes the cut
    // at the finish observable. The second box mirrors this for red.
    Finish({6.8f, Y, 11.2f}, {0.6f, 0.8f, 3.4f});
    Finish({-6.8f, Y, 11.2f}, {0.6f, 0.8f, 3.4f});
    RoutePreview* preview = SpawnCars({
        {"Car_Blue", {-3.5f, Y, 10.1f}, {{0, Y, 11.2f}, {7.8f, Y, 11.7f}}},
        {"Car_Red_CatmullRom", {3.5f, Y, 10.1f}, {{0, Y, 11.2f}, {-7.8f, Y, 11.7f}}},
    });
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Routes().size(), 2u);
    // The streamed message is evaluated only when the expectation fails, that is when the list has
    // an entry, so front() is never called on an empty list.
    EXPECT_TRUE(preview->Faults().empty()) << preview->Faults().front();
    // The two cars mirror each other in x: car 0 starts at -3.5 and ends at 6.5, car 1 starts at
    // 3.5 and ends at -6.5. One sign per car lets the loop check both with the same formulas.
    const float dir[] = {1, -1};
    const ColorType colour[] = {ColorType::Blue, ColorType::Red};
    for (std::size_t i = 0; i < 2; ++i) {
        const trailtown::RouteSketch& r = preview->Routes()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.color, colour[i]);
        // Stops the test before front() is read from a line without points.
        ASSERT_GE(r.line.size(), 2u);
        EXPECT_NEAR(r.line.front().x, -3.5f * dir[i], 1e-4f) << "starts under its car";
        // On the road under the car (its box reaches 0.28 below its origin), not in the air.
        EXPECT_NEAR(r.line.front().y, Y - 0.28f, 0.02f);
        EXPECT_TRUE(r.reachesFinish);
        // Cut where it enters the finish on the far side, not at the way-point beyond it.
        EXPECT_NEAR(r.finish.x, 6.5f * dir[i], 1.5f * trailtown::ROUTE_SAMPLE_STEP);
    }
    EXPECT_EQ(MeshColours(*preview), (std::set{Rgb(ColorType::Blue), Rgb(ColorType::Red)}));
    // No car here is pink, so this entry of the colour mapping is checked directly.
    EXPECT_EQ(RoutePreview::ColorOf(ColorType::Pink), engine::Color::FromHex(0xE86FB5));
    // The vertex colours were compared without alpha because the transparency sits in the
    // material's colour, where the fade test further down sees it change.
    EXPECT_EQ(preview->Look()->surface, engine::SurfaceType::Transparent);
    EXPECT_FLOAT_EQ(preview->Look()->color.a, RoutePreview::ALPHA);
}

// One car and the reason its route should be reported as hidden. The fault is the exact text that
// follows the car's name in the message.
struct HiddenRoute {
    const char* name;
    Vector3 at;  // the car
    std::vector<Vector3> route;
    bool withRoute;
    const char* fault;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a
    // dump of the struct's bytes.
    friend void PrintTo(const HiddenRoute& c, std::ostream* os) { *os << c.name; }
};

class RouteVisibilityTest : public RoutePreviewTest, public ::testing::WithParamInterface<HiddenRoute> {};

// No finish is placed in any of these scenes, so the shown case also proves that missing a finish
// trigger is not by itself a reason to call a route hidden.
TEST_P(RouteVisibilityTest, ACarWhoseRouteWouldNotShowIsNamedWithTheReason) {
    const HiddenRoute& c = GetParam();
    RoutePreview* preview = SpawnCars({{"Car_Green", c.at, c.route, c.withRoute}});
    ASSERT_NE(preview, nullptr);
    // A case without fault text expects an empty fault list and ends here, before the message
    // checks.
    if (!*c.fault) {
        EXPECT_TRUE(preview->Faults().empty()) << preview->Faults().front();
        return;
    }
    // One car gives one reason, even if several would fit: the route far off the board also ends
    // off the screen, yet only the route as a whole is reported.
    ASSERT_EQ(preview->Faults().size(), 1u);
    // Messages count cars from 1, while Routes() is indexed from 0. The same sentence must also
    // reach the log, with its own prefix.
    EXPECT_EQ(preview->Faults()[0], std::string("car 1 (Green) has no visible route: ") + c.fault);
    EXPECT_TRUE(log.Contains("Route preview: car 1 (Green) has no visible route: " + std::string(c.fault)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteVisibilityTest,
    ::testing::Values(
        HiddenRoute{"Shown", {1, Y, 10.1f}, {{1, Y, 12.6f}, {6, Y, 12.6f}}, true, ""},
        HiddenRoute{"NoRouteParent", {1, Y, 10.1f}, {}, false, "it has no route to show"},
        HiddenRoute{"NoWayPoints", {1, Y, 10.1f}, {}, true, "it has no route to show"},
        HiddenRoute{"OnTheCarItself", {1, Y, 10.1f}, {{1, Y, 10.1f}}, true, "its route is too short to see"},
        HiddenRoute{"ALittleStep", {1, Y, 10.1f}, {{1.5f, Y, 10.1f}}, true, "its route is too short to see"},
        HiddenRoute{"FarOffTheBoard",
                    {40, Y, 10.1f},
                    {{40, Y, 20}, {30, Y, 30}},
                    true,
                    "its route lies off the screen"},
        HiddenRoute{"BehindTheCamera", {0, Y, -30}, {{0, Y, -40}}, true, "its route lies off the screen"},
        HiddenRoute{"EndsOffTheScreen",
                    {1, Y, 10.1f},
                    {{1, Y, 12.6f}, {30, Y, 12.6f}},
                    true,
                    "its finish lies off the screen"}),
    [](const auto& info) { return std::string(info.param.name); });

// A layout with both lists empty must still go through Spawn_Car, and no preview object may be
// left behind.
TEST_F(RoutePreviewTest, WithoutCarsThereIsNothingToShow) {
    trailtown::CAR_MANAGER empty;
    spawner->_carManager.push_back(empty);
    spawner->Spawn_Car(0);
    EXPECT_EQ(Preview(), nullptr);
}

class ShippedRoutesTest : public GameTest {};

TEST_F(ShippedRoutesTest, TheSecondBoardShowsItsCrossingRoutesUntilBothCrowdsSetOffThenFadesThemOut) {
    // Level indexes start at 0, so 1 is the second board.
    StartLevel(1);
    // With no preview, at(0) throws and the test fails there instead of reading past the end.
    RoutePreview* preview = engine::FindObjectsOfType<RoutePreview>().at(0);
    ASSERT_EQ(preview->Routes().size(), 2u);
    // Blue waits on the left and drives to the right-hand finish; red the other way.
    const auto& blue = preview->Routes()[0];
    const auto& red = preview->Routes()[1];
    EXPECT_EQ(blue.color, ColorType::Blue);
    EXPECT_EQ(red.color, ColorType::Red);
    EXPECT_LT(blue.line.front().x, 0);
    EXPECT_GT(blue.finish.x, 6);
    EXPECT_GT(red.line.front().x, 0);
    EXPECT_LT(red.finish.x, -6);
    EXPECT_TRUE(blue.reachesFinish && red.reachesFinish);
    EXPECT_TRUE(preview->Faults().empty());

    // One trail drawn: nothing has set off yet.
    DrawTrail({-3.5f, 0, -7.5f}, {{-3.5f, 0, 2.5f}, {-3.5f, 0, 7.8f}});
    // 30 frames of 0.02 s are 0.6 s, time enough for a fade begun by the first trail alone to
    // show.
    Idle(30);
    // The object count is asserted before the pointer is used again, because the preview destroys
    // itself at the end of its fade and the pointer would then dangle.
    ASSERT_EQ(engine::FindObjectsOfType<RoutePreview>().size(), 1u) << "still there";
    EXPECT_FALSE(preview->Fading());
    EXPECT_FLOAT_EQ(preview->Look()->color.a, RoutePreview::ALPHA);

    DrawTrail({3.5f, 0, -7.5f}, {{3.5f, 0, -2.5f}, {3.5f, 0, 7.8f}});
    ASSERT_TRUE(MouseController::instance->flag) << "the crowds set off";
    // Five frames are 0.1 s, which has to stay shorter than FADE_SECONDS for the strength to lie
    // strictly between 0 and 1.
    Idle(5);
    ASSERT_EQ(engine::FindObjectsOfType<RoutePreview>().size(), 1u);
    EXPECT_TRUE(preview->Fading());
    EXPECT_GT(preview->Strength(), 0.0f);
    EXPECT_LT(preview->Strength(), 1.0f);
    EXPECT_NEAR(preview->Look()->color.a, RoutePreview::ALPHA * preview->Strength(), 1e-5f);
    // The division is cut to whole frames and one is added, so this wait covers a full fade even
    // without the five frames already run. From here on the preview pointer must not be used.
    Idle(static_cast<int>(RoutePreview::FADE_SECONDS / FRAME) + 1);
    EXPECT_TRUE(engine::FindObjectsOfType<RoutePreview>().empty()) << "gone once faded";
}

// The parameter is the index of the board.
class ShippedLevelRoutesTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelRoutesTest, EveryCarShowsARouteIntoAFinishAndABoardWithoutCarsShowsNone) {
    StartLevel(GetParam());
    auto previews = engine::FindObjectsOfType<RoutePreview>();
    // Some boards have no cars, and nothing to show.
    ASSERT_EQ(previews.size(), LevelManager::Instance->spawnCar.empty() ? 0u : 1u);
    // Reached with an empty list only when the board has no cars, since the assertion above ties
    // the count of previews to the spawned cars.
    if (previews.empty()) return;
    const RoutePreview& preview = *previews[0];
    EXPECT_EQ(preview.Routes().size(), LevelManager::Instance->spawnCar.size());
    // Each fault is its own failure, so one run names all the hidden cars of a board rather than
    // just the first.
    for (const std::string& fault : preview.Faults())
        ADD_FAILURE() << fault;
    for (const auto& route : preview.Routes())
        EXPECT_TRUE(route.reachesFinish) << trailtown::ColorTypeName(route.color);
}

// The end of Range is exclusive, so this runs boards 0 to 39.
INSTANTIATE_TEST_SUITE_P(Boards, ShippedLevelRoutesTest, ::testing::Range(0, 40));

}  // namespace
