// The bulldozer from its template in a bare scene: the drawn move, the fixed route that a "Plane"
// trigger arms, presses in each state, crowds running into it and broken tuning.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/ObstacleTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::ObstacleController;
using trailtown::State;

namespace {

// The height the bulldozer is instantiated at. Drawn moves are expected to keep it, whatever
// heights their points carry.
constexpr float DOZER_Y = 0.02f;

class BulldozerTest : public GameTest {
protected:
    // The plane and the route are assigned before the first frame, because the bulldozer does its
    // start work in Idle(). The route has no way-points yet; a test that needs them adds them with
    // WayPoint(). A failed ASSERT here is fatal, so gtest skips the test body and dozer is not
    // used while null.
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Bulldozer");
        ground = world->CreateObject("Ground");
        GameObject* original = world->Templates().Get("Bulldozer");
        ASSERT_NE(original, nullptr);
        GameObject* go = engine::Instantiate(*original, {0, DOZER_Y, 0}, engine::Quaternion{});
        dozer = go->GetComponent<ObstacleController>();
        ASSERT_NE(dozer, nullptr);
        dozer->plane = ground->transform;
        route = world->CreateObject("Route");
        dozer->Path_Parent_Obj = route->transform;
        Idle();  // the bulldozer starts: its trail
    }
    // Appends one stop to the route. The bulldozer visits the stops in the order they were added,
    // so the order of the calls is the shape of the route.
    void WayPoint(Vector3 at) {
        GameObject* p = world->CreateObject("WayPoint");
        p->transform->SetPosition(at);
        p->transform->SetParent(route->transform);
    }
    // A trigger box 1.6 units wide around the given point. At {2, 0, 0} it reaches from x 1.2 to
    // 2.8, so a bulldozer whose trail ends at x 2 meets it before it stops.
    GameObject* PlaneTrigger(Vector3 at) {
        GameObject* pad = world->CreateObject("RouteStart");
        pad->tag = "Plane";
        pad->transform->SetPosition(at);
        auto* box = pad->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.6f, 0.2f, 1.6f};
        return pad;
    }
    // n points from a to b, at a height the drawn move must ignore.
    static std::vector<Vector3> Line(int n, Vector3 a, Vector3 b) {
        // n has to be at least 2, since the step divides by n - 1. Both ends are included: n = 4
        // gives 0, 1/3, 2/3 and 1 of the way.
        std::vector<Vector3> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(n - 1)) +
                          Vector3{0, 3, 0});
        return out;
    }
    // Steps first and looks afterwards, so the result counts frames from 1, and a state that holds
    // already still costs one frame. -1 means the state was not seen within maxFrames.
    int RunUntil(State state, int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            Idle();
            if (dozer->currentState == state) return f;
        }
        return -1;
    }
    // For positions reached by a tween, which carry float rounding. Places that are set directly
    // are compared exactly with EXPECT_EQ instead.
    static void ExpectAt(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    GameObject* ground = nullptr;
    GameObject* route = nullptr;
    ObstacleController* dozer = nullptr;
};

// The trail is made by the bulldozer itself in the first frame, so its link back is checked here.
// initialPosition matters to the tests below: a drawn move starts from it, wherever the bulldozer
// stands at that moment.
TEST_F(BulldozerTest, StartsWithItsOwnTrailAndItsPlaceRemembered) {
    ASSERT_TRUE(dozer->GetTrail());
    EXPECT_EQ(dozer->GetTrail()->obstacle.Get(), dozer);
    EXPECT_EQ(dozer->GetTrail()->transform->GetPosition(), (Vector3{0, 0.17f, 0}));
    EXPECT_EQ(dozer->initialPosition, (Vector3{0, DOZER_Y, 0}));
    EXPECT_FALSE(dozer->IsCollide);
    EXPECT_EQ(dozer->currentState, State::OnStart);
    EXPECT_TRUE(dozer->IsOnStartPosition());
    EXPECT_TRUE(dozer->gameObject->CompareTag("Bulldozer"));
}

// The duration follows the number of points, not the length: at 7 points a second, 4 points take
// 4/7 s over 1.2 units and over 6 units alike, and 14 points take 2 s.
struct DriveCase {
    int points;
    float length;
    float seconds;
};

class BulldozerDriveTest : public BulldozerTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(BulldozerDriveTest, DrawnTrailTakesPointsOverSpeedSecondsAtItsOwnHeight) {
    dozer->transform->SetPosition({5, 2, 5});  // every drawn move starts from where the bulldozer started
    dozer->MoveAlongPoints2(Line(GetParam().points, {0, 0, 0}, {GetParam().length, 0, 0}));
    EXPECT_EQ(dozer->transform->GetPosition(), (Vector3{0, DOZER_Y, 0}));
    EXPECT_FALSE(dozer->IsOnStartPosition());
    EXPECT_EQ(dozer->currentState, State::Moving);
    // The first frame on which the time is up. 4/7 s at 0.02 s a frame is 28.57 frames, so frame
    // 29; 2 s is frame 100. The 1e-3 keeps float rounding just above a whole number from pushing
    // ceil one frame too far.
    int due = static_cast<int>(std::ceil(GetParam().seconds / FRAME - 1e-3f));
    for (int f = 1; f < due; ++f) {
        Idle();
        ASSERT_EQ(dozer->currentState, State::Moving) << "frame " << f;
        ASSERT_NEAR(dozer->transform->GetPosition().y, DOZER_Y, 1e-4f) << "the drawn heights are ignored";
    }
    // The loop stopped one frame short of due, so the very next frame has to end the move. The
    // second frame allowed here lets a slightly late end show up as 2 instead of -1.
    EXPECT_EQ(RunUntil(State::OnEnd, 2), 1) << "done on frame " << due;
    ExpectAt(dozer->transform->GetPosition(), {GetParam().length, DOZER_Y, 0});
    EXPECT_NEAR(dozer->transform->Forward().x, 1, 1e-3f) << "it faces along its trail";
    EXPECT_TRUE(log.Contains("MoveAlongPoints invoke start "));
    EXPECT_TRUE(log.Contains("MoveAlongPoints invoke Done "));
    EXPECT_EQ(log.Count("Ready To Move On Path ================= "), 1);
    EXPECT_FALSE(log.Contains("Start Movement ================= ")) << "no Plane trigger on the way";
    EXPECT_FALSE(dozer->IS_Running);
    // Over a second of extra frames shows that the finished move holds its end and nothing else
    // drives the bulldozer on.
    Idle(60);
    ExpectAt(dozer->transform->GetPosition(), {GetParam().length, DOZER_Y, 0});
}

INSTANTIATE_TEST_SUITE_P(Trails, BulldozerDriveTest,
                         ::testing::Values(DriveCase{4, 1.2f, 4.0f / 7}, DriveCase{4, 6, 4.0f / 7},
                                           DriveCase{14, 3, 2.0f}));

TEST_F(BulldozerTest, SecondDrawnMoveStopsTheFirstAndStartsAgainFromItsPlace) {
    dozer->MoveAlongPoints2(Line(14, {0, 0, 0}, {0, 0, 4}));
    // The handle is kept because DrawnMove() stands for the newer move once a second one is
    // started.
    engine::Tween first = dozer->DrawnMove();
    // 25 frames are 0.5 s of the first move's 2 s, so it is well under way when the second one
    // replaces it.
    Idle(25);
    ASSERT_GT(dozer->transform->GetPosition().z, 1);
    dozer->MoveAlongPoints2(Line(7, {0, 0, 0}, {-3, 0, 0}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(dozer->transform->GetPosition(), (Vector3{0, DOZER_Y, 0}));
    EXPECT_GT(RunUntil(State::OnEnd, 60), 0);
    ExpectAt(dozer->transform->GetPosition(), {-3, DOZER_Y, 0});
    // The second move takes 7/7 = 1 s, or 50 frames. With the 25 before and these 40 that makes
    // about 115, past frame 100, where the first move would have completed if it were still alive
    // and logged a second ready line.
    Idle(40);
    EXPECT_EQ(log.Count("Ready To Move On Path ================= "), 1) << "the first move never completes";
}

TEST_F(BulldozerTest, EmptyTrailLeavesItWhereItIs) {
    // Away from its starting place, so that a jump back to initialPosition would show. With no
    // points the call has to change neither place nor state.
    dozer->transform->SetPosition({1, DOZER_Y, 1});
    dozer->MoveAlongPoints2({});
    Idle(5);
    EXPECT_EQ(dozer->currentState, State::OnStart);
    EXPECT_TRUE(dozer->IsOnStartPosition());
    EXPECT_EQ(dozer->transform->GetPosition(), (Vector3{1, DOZER_Y, 1}));
    EXPECT_FALSE(log.Contains("MoveAlongPoints invoke start "));
}

// One point makes a path without length that still has a duration: 1/7 s is 7.14 frames, so the
// end is due on frame 8, inside the 10 allowed.
TEST_F(BulldozerTest, SinglePointTrailStaysPutAndEnds) {
    dozer->MoveAlongPoints2({{0, 0, 0}});
    EXPECT_GT(RunUntil(State::OnEnd, 10), 0);
    ExpectAt(dozer->transform->GetPosition(), {0, DOZER_Y, 0});
}

TEST_F(BulldozerTest, PlaneTriggerOnTheWayArmsTheRouteWhichRunsOnce) {
    trailtown::Sound_Manager* sound = MakeSoundManager(*world);
    SoundProbe horn(sound->Horn.Get()), engineSound(sound->Car_Move.Get());
    PlaneTrigger({2, 0, 0});
    WayPoint({4, DOZER_Y, 0});
    WayPoint({4, DOZER_Y, 4});
    dozer->MoveAlongPoints2(Line(14, {0, 0, 0}, {2, 0, 0}));
    // Looked at before any frame runs, because the engine sound starts inside MoveAlongPoints2
    // itself. The loop below then asks both probes once a frame.
    engineSound.Look(0);
    EXPECT_EQ(engineSound.Count(), 1) << "the drawn move drives with the engine sound";
    int frame = 0;
    while (frame < 200 && dozer->currentState != State::OnEnd) {
        Idle();
        ++frame;
        horn.Look(frame);
        engineSound.Look(frame);
        // Meeting the trigger arms the route through IsCollide while the trail is still being
        // driven. The route has to wait for the end of the drawn move, or two tweens would move
        // one transform.
        if (dozer->currentState == State::Moving) {
            EXPECT_FALSE(dozer->IS_Running) << "not before the trail ends";
        }
    }
    ASSERT_EQ(dozer->currentState, State::OnEnd);
    EXPECT_TRUE(dozer->IsCollide);
    EXPECT_TRUE(log.Contains("Is Bulldozer Collide With the Collider "));
    EXPECT_TRUE(dozer->IS_Running);
    EXPECT_EQ(log.Count("Start Movement ================= "), 1);
    // The horn sounds once, on the very frame in which the trail ends and the route starts.
    EXPECT_EQ(horn.frames, std::vector<int>{frame});
    EXPECT_EQ(engineSound.Count(), 2) << "and again when the route starts";

    // From the end of its trail through both way-points at 2 units a second: 6 units, 3 s.
    int driving = 0;
    while (driving < 400 && dozer->RouteMove().IsActive()) {
        Idle();
        ++driving;
    }
    EXPECT_NEAR(driving, 150, 2);
    ExpectAt(dozer->transform->GetPosition(), {4, DOZER_Y, 4});
    EXPECT_NEAR(dozer->transform->Forward().z, 1, 1e-2f) << "it faces its way";

    // Asked a second time, the bulldozer logs the ready line again but starts nothing: no second
    // start line, no active route tween, no second horn.
    dozer->Tap_To_Move();
    Idle(20);
    EXPECT_EQ(log.Count("Ready To Move On Path ================= "), 2);
    EXPECT_EQ(log.Count("Start Movement ================= "), 1) << "the route runs at most once";
    EXPECT_FALSE(dozer->RouteMove().IsActive());
    EXPECT_EQ(horn.Count(), 1);
}

TEST_F(BulldozerTest, PressStartsContinuesOrOnlyLogsByState) {
    trailtown::Trail& trail = *dozer->GetTrail();
    // Raised to 0.5 so that the plane's height can be told from the bulldozer's 0.02 and from the
    // 0 of the point passed in.
    ground->transform->SetPosition({0, 0.5f, 0});
    dozer->transform->SetPosition({1, DOZER_Y, 2});
    dozer->Interacted({});
    ASSERT_EQ(trail.points.size(), 1u);
    EXPECT_EQ(trail.points[0], (Vector3{1, 0.5f, 2})) << "x, z of the bulldozer at the plane's height";

    // The state is set by hand instead of driving there. A press while Moving must leave the trail
    // as it was.
    dozer->currentState = State::Moving;
    dozer->Interacted({});
    EXPECT_EQ(trail.points.size(), 1u);
    EXPECT_TRUE(log.Contains("Crowds are back on place from Crows class"));

    dozer->currentState = State::OnEnd;
    dozer->transform->SetPosition({3, DOZER_Y, 2});
    dozer->Interacted({});
    ASSERT_EQ(trail.points.size(), 2u) << "continued, not restarted";
    EXPECT_EQ(trail.points[1], (Vector3{3, 0.5f, 2}));
}

struct CrowdHitCase {
    // Becomes the suffix of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    Vector3 crowdAt;
    // Tells which move is active at the contact. The drawn trail runs from z 0 to 4 and the route
    // on to 8, so a crowd at 3.5 is met on the trail and one at 6.5 on the route.
    bool onRoute;
};

class BulldozerCrowdTest : public BulldozerTest, public ::testing::WithParamInterface<CrowdHitCase> {};

TEST_P(BulldozerCrowdTest, CrowdRunningIntoItStopsOnlyTheDrawnMove) {
    // Passed at z 1 in both cases, before either crowd, so the route is armed both times and the
    // outcome depends on which move the contact interrupts.
    PlaneTrigger({0, 0, 1});
    WayPoint({0, DOZER_Y, 8});
    GameObject* crowdObject =
        engine::Instantiate(*world->Templates().Get("Crowd_Blue"), GetParam().crowdAt, engine::Quaternion{});
    auto* crowd = crowdObject->GetComponent<trailtown::Crowd>();
    dozer->MoveAlongPoints2(Line(14, {0, 0, 0}, {0, 0, 4}));
    for (int f = 0; f < 400 && !log.Contains("GameOver"); ++f)
        Idle();
    ASSERT_TRUE(log.Contains("GameOver"));
    EXPECT_FALSE(crowd->collider->IsEnabled()) << "the crowd fails by its own contact";
    Vector3 stoppedAt = dozer->transform->GetPosition();
    // 200 frames are 4 s, twice what the route from z 4 to 8 takes at 2 units a second: enough for
    // the route to finish, or for a drawn move that was not really stopped to show.
    Idle(200);
    if (GetParam().onRoute) {
        EXPECT_TRUE(dozer->IS_Running);
        ExpectAt(dozer->transform->GetPosition(), {0, DOZER_Y, 8});
    } else {
        EXPECT_FALSE(dozer->DrawnMove().IsActive());
        // A stopped move does not reach its completion step, so the state stays Moving instead of
        // going to OnEnd.
        EXPECT_EQ(dozer->currentState, State::Moving);
        EXPECT_EQ(dozer->transform->GetPosition(), stoppedAt);
        EXPECT_LT(stoppedAt.z, 2.5f);
        EXPECT_FALSE(dozer->IS_Running) << "a stopped drawn move never reaches its route";
    }
}

INSTANTIATE_TEST_SUITE_P(Where, BulldozerCrowdTest,
                         ::testing::Values(CrowdHitCase{"OnTheDrawnTrail", {0, 0.02f, 3.5f}, false},
                                           CrowdHitCase{"OnTheRoute", {0, 0.02f, 6.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulldozerTest, BrokenTuningAndMissingRouteAreReportedNotObeyed) {
    GameObject* go = engine::Instantiate(*world->Templates().Get("Bulldozer"), {0, DOZER_Y, 0}, {});
    auto* broken = go->GetComponent<ObstacleController>();
    // Set before the first frame, in which the values are checked and replaced by the fallbacks
    // that the log names.
    broken->speed = 0;
    broken->Speed_Duration = -1;
    Idle();
    EXPECT_TRUE(log.Contains("Bulldozer 'Bulldozer': speed 0 must be above 0; using 7"));
    EXPECT_TRUE(log.Contains("Bulldozer 'Bulldozer': Speed_Duration -1 must be above 0; using 2"));
    broken->MoveAlongPoints2(Line(7, {0, 0, 0}, {2, 0, 0}));
    // 7 points at the fallback speed of 7 give 1 s, so the fallback is really used and not just
    // reported.
    EXPECT_NEAR(broken->DrawnMove().Duration(), 1, 1e-5f);

    broken->IsCollide = true;  // armed, but no way-points
    broken->Tap_To_Move();
    EXPECT_TRUE(log.Contains("Bulldozer 'Bulldozer' has no route way-points (Path_Parent_Obj); it stays"));
    EXPECT_FALSE(broken->IS_Running);

    // Without a template there is no trailPrefab and so no trail to put points on. A press then
    // has to return quietly and leave the state alone.
    auto* bare = world->CreateObject("Bare")->AddComponent<ObstacleController>();
    Idle();
    EXPECT_TRUE(log.Contains("Bulldozer 'Bare' has no trailPrefab; it cannot be drawn"));
    bare->Interacted({});
    EXPECT_EQ(bare->currentState, State::OnStart);
}

}  // namespace
