// Cars from their real templates on hand-laid routes: driving (speed, shapes, heights, facing), the
// finish count, the crash between two cars, and what happens without the collaborators.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/Car_pathManager.h"
#include "game/crowd/RagdollEnabler.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector3;
using trailtown::Car_Manager;
using trailtown::GameController;
using trailtown::PathType;

namespace {

// Spawn places and way points both use it, so a route is flat unless a test adds to it.
constexpr float Y = 0.3f;  // the height of a car's origin above the road

// A car to spawn: its template, its place, its turn about the vertical axis in degrees (0 faces
// +z, 180 faces -z), and the way points after its place, in world coordinates.
struct CarSetup {
    const char* templateName;
    Vector3 at;
    float yaw;
    std::vector<Vector3> route;
};

// Starts with nothing but a spawner added to an empty scene. The game controller and the sounds
// come in through AddGame and AddSound, so a test that leaves them out shows how a car manages
// alone. Cars come from the real spawner, and Board or Tap_To_Move sets them off.
class CarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Cars");
        spawner = world->CreateObject("Spawner")->AddComponent<trailtown::LevelManager>();
    }

    // The scene's game controller, cut down to what a car talks to.
    GameController& AddGame() {
        GameObject* go = world->CreateObject("GameController");
        go->AddComponent<trailtown::LivesManager>();
        game = go->AddComponent<GameController>();
        game->levelManager = spawner;
        GameObject* cam = world->CreateObject("Camera");
        game->camera = cam->AddComponent<engine::Camera>();
        shake = cam->AddComponent<engine::TweenAnimation>();
        shake->animationType = engine::TweenAnimationType::ShakePosition;
        // The shake must not start by itself, so that finding it playing later shows that a crash
        // started it.
        shake->autoPlay = false;
        shake->autoKill = false;
        // Called once the fields above are set, so that it works with these settings.
        shake->Awake();
        game->BlastEffect_Prefeb =
            world->Templates().Get("BlastEffect")->GetComponent<engine::ParticleSystem>();
        // New objects are active, so both panels begin open. The frame run below closes them; from
        // then on an open panel means that the level was won or lost.
        game->WinPanel = world->CreateObject("WinPanel");
        game->FailPanel = world->CreateObject("FailPanel");
        Idle();  // its level start: the panels close
        return *game;
    }

    trailtown::Sound_Manager& AddSound() {
        GameObject* go = world->CreateObject("Sound");
        auto* sound = go->AddComponent<trailtown::Sound_Manager>();
        // Each sound gets its own child object and source, so a test can ask about the horn and
        // the engine separately.
        auto source = [&](const char* name, const char* clip) {
            GameObject* child = world->CreateObject(name);
            child->transform->SetParent(go->transform);
            auto* s = child->AddComponent<engine::AudioSource>();
            s->SetClip(clip);
            return s;
        };
        sound->Horn = source("Horn", "horn.wav");
        sound->Car_Move = source("Car_Move", "engine.wav");
        return *sound;
    }

    // Cars as the spawner makes them: a marker with the route for each, one layout for all.
    std::vector<Car_Manager*> SpawnCars(const std::vector<CarSetup>& setups) {
        // The route goes on the marker, not on the car, because the spawner is what passes it from
        // one to the other.
        trailtown::CAR_MANAGER layout;
        layout.SpownOBJ = world->CreateObject("Cars");
        for (const CarSetup& setup : setups) {
            GameObject* route = world->CreateObject("Route");
            for (const Vector3& p : setup.route) {
                GameObject* point = world->CreateObject("WayPoint");
                // Parent first, position second, so that p is the point's final place in the
                // world.
                point->transform->SetParent(route->transform);
                point->transform->SetPosition(p);
            }
            GameObject* marker = world->CreateObject("CarPosition");
            marker->transform->SetPosition(setup.at);
            marker->transform->SetRotation(engine::Quaternion::Euler(0, setup.yaw, 0));
            marker->AddComponent<trailtown::Car_pathManager>()->Path_Parent_Obj = route->transform;
            layout.CAR_POSITION.push_back(marker);
            GameObject* original = world->Templates().Get(setup.templateName);
            // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_NE(original, nullptr) << setup.templateName;
            layout.CAR_PREFAB.push_back(original);
        }
        spawner->_carManager.push_back(layout);
        // Emptied so that the result holds the cars of this call alone. SpawnCar takes element 0
        // and would otherwise depend on what an earlier call left in the list.
        spawner->spawnCar.clear();
        // The layout just added is the last one: the first call in a test spawns index 0, a second
        // call index 1.
        spawner->Spawn_Car(static_cast<int>(spawner->_carManager.size()) - 1);
        Idle();  // the cars start: passengers hidden
        std::vector<Car_Manager*> cars;
        for (auto& go : spawner->spawnCar)
            cars.push_back(go->GetComponent<Car_Manager>());
        return cars;
    }
    Car_Manager* SpawnCar(Vector3 at, std::vector<Vector3> route, float yaw = 0) {
        return SpawnCars({{"Car_Blue", at, yaw, std::move(route)}})[0];
    }

    // Tag and trigger together make it a finish. With the default size a finish at z = 3.5 reaches
    // from 3.25 to 3.75, so a car stopping with its origin at 3 touches it with its front.
    engine::BoxCollider* Finish(Vector3 at, Vector3 size = {2, 1, 0.5f}) {
        GameObject* go = world->CreateObject("Finish");
        go->tag = "Finish";
        go->transform->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return box;
    }
    // The slab is 0.5 high and centred at -0.25, which puts its top at y = 0, the road. Wrecks
    // fall once gravity is on, so the crash of two cars needs it.
    void Ground() {
        GameObject* go = world->CreateObject("Ground");
        go->transform->SetPosition({0, -0.25f, 0});
        go->AddComponent<engine::BoxCollider>()->size = {40, 0.5f, 40};
    }

    // What the crowd of the car's colour does when it has parked.
    static void Board(Car_Manager* car) {
        for (auto& passenger : car->CrowdsList)
            passenger->SetActive(true);
        car->Tap_To_Move();
    }
    // The condition is checked after each frame, so 1 means that it held after the first one, and
    // -1 that it did not hold in time.
    template <class Done>
    int RunUntil(Done done, int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            Idle();
            if (done()) return f;
        }
        return -1;
    }
    // Counts from the moment of the call, not from the start of the drive, and gives -1 if the car
    // does not get there.
    int FramesToReach(Car_Manager* car, Vector3 end, int maxFrames = 2000) {
        return RunUntil([&] { return Vector3::Distance(car->transform->GetPosition(), end) < 1e-4f; },
                        maxFrames);
    }
    // Position of the first line equal to the whole text, or -1. Comparing whole lines matters for
    // the counter: "1" must not match a longer line that merely contains a 1.
    int LineIndex(const std::string& line) const {
        auto lines = log.Messages();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }

    trailtown::LevelManager* spawner = nullptr;
    GameController* game = nullptr;
    engine::TweenAnimation* shake = nullptr;
};

TEST_F(CarTest, WaitsWithItsPassengersHiddenUntilItsCrowdBoards) {
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 5}});
    ASSERT_EQ(car->CrowdsList.size(), 4u);
    for (auto& passenger : car->CrowdsList)
        EXPECT_FALSE(passenger->ActiveSelf());
    EXPECT_EQ(car->Default_POS, (Vector3{0, Y, 0}));
    EXPECT_FALSE(car->IS_Running);
    EXPECT_EQ(car->Path_Parent_Obj->Children().size(), 1u) << "the route of its spawn position";
    // Without a boarding crowd the car must stay exactly where it was put, so the positions are
    // compared without tolerance.
    Idle(30);
    EXPECT_EQ(car->transform->GetPosition(), (Vector3{0, Y, 0})) << "no crowd, no drive";
}

TEST_F(CarTest, TwoCarLevelIsWonOnlyWhenTheSecondCarFinishes) {
    GameController& g = AddGame();
    auto cars =
        SpawnCars({{"Car_Blue", {-2, Y, 0}, 0, {{-2, Y, 3}}}, {"Car_Red", {2, Y, 0}, 0, {{2, Y, 3}}}});
    // Each car gets a finish just past its single way point, in its own lane.
    Finish({-2, Y, 3.5f});
    Finish({2, Y, 3.5f});

    Board(cars[0]);
    ASSERT_GT(RunUntil([&] { return !cars[0]->gameObject->ActiveSelf(); }, 200), 0);
    EXPECT_EQ(g.WinCounter, 1);
    int entered = LineIndex("Finish Collider Entr--------");
    int waiting = LineIndex("Conter is  :: 2 :: 1 -- Other car is moving");
    int counter = LineIndex("1");
    // This check and the two below also prove that all three lines exist: a missing one has index
    // -1 and would break the rising order.
    ASSERT_GE(entered, 0);
    EXPECT_LT(entered, waiting);
    EXPECT_LT(waiting, counter) << "the counter is logged after the win check";
    EXPECT_FALSE(g.WinPanel->ActiveSelf());
    EXPECT_TRUE(cars[1]->gameObject->ActiveSelf());
    // The second car has not been boarded, so the first one's finish must leave it in place.
    EXPECT_EQ(cars[1]->transform->GetPosition(), (Vector3{2, Y, 0}));

    Board(cars[1]);
    ASSERT_GT(RunUntil([&] { return !cars[1]->gameObject->ActiveSelf(); }, 200), 0);
    EXPECT_EQ(g.WinCounter, 2);
    EXPECT_GE(LineIndex("2"), 0);
    EXPECT_EQ(log.Count("Finish Collider Entr--------"), 2);
    EXPECT_TRUE(g.WinPanel->ActiveSelf());
    EXPECT_FALSE(g.IsGameOver);
}

// The car's own place is the first point of the path and is not listed. The end is given
// separately because on a Bezier route the last entry is a control point; there the end is the
// first entry, (3, Y, 4).
struct ShapeCase {
    const char* name;
    PathType type;
    std::vector<Vector3> route;  // from (0, Y, 0)
    Vector3 end;
};

const ShapeCase SHAPES[] = {
    {"Linear", PathType::Linear, {{0, Y, 4}, {3, Y, 4}}, {3, Y, 4}},
    {"CatmullRom", PathType::CatmullRom, {{1, Y, 2}, {0, Y, 4}, {2, Y, 6}}, {2, Y, 6}},
    // (point, control leaving the previous point, control arriving at the point)
    {"CubicBezier", PathType::CubicBezier, {{3, Y, 4}, {0, Y, 3}, {3, Y, 2}}, {3, Y, 4}},
};

class CarShapeTest : public CarTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CarShapeTest, DoublingTheSpeedHalvesTheTimeAndTheCarFacesItsWay) {
    const ShapeCase& c = GetParam();
    int frames[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        // The first car stays at the end of its route, so the second run is moved 6 units
        // sideways. The routes are at most 3 units wide and do not meet.
        Vector3 offset{6.0f * run, 0, 0};  // side by side, apart
        std::vector<Vector3> route;
        for (Vector3 p : c.route)
            route.push_back(p + offset);
        Car_Manager* car = SpawnCar(Vector3{0, Y, 0} + offset, route);
        car->pathtype = c.type;
        car->Speed_Duration = run == 0 ? 2.0f : 4.0f;
        car->Tap_To_Move();
        Vector3 last = car->transform->GetPosition();
        // The dot product of two equal directions is 1, and the smallest value seen is kept. The
        // limit of 0.97 below allows about 14 degrees between nose and movement.
        float worstFacing = 1;
        Vector3 end = c.end + offset;
        frames[run] = RunUntil(
            [&] {
                Vector3 now = car->transform->GetPosition();
                Vector3 step = now - last;
                // A straight path turns at its corners all at once, a little before reaching them.
                bool nearCorner = false;
                // Both ends of the step are tested, because the turn may fall between two frames.
                // A step with either end within 0.15 of a route point is left out.
                for (Vector3 p : route)
                    nearCorner =
                        nearCorner || Vector3::Distance(now, p) < 0.15f || Vector3::Distance(last, p) < 0.15f;
                // A step of almost no length has no usable direction, so it is not judged.
                if (step.Magnitude() > 1e-4f && !nearCorner)
                    worstFacing =
                        std::min(worstFacing, Vector3::Dot(car->transform->Forward(), step.Normalized()));
                last = now;
                return Vector3::Distance(now, end) < 1e-4f;
            },
            2000);
        ASSERT_GT(frames[run], 0) << "never reached the end of its route";
        EXPECT_GT(worstFacing, 0.97f) << "the car faces along its path";
        EXPECT_NEAR(car->transform->Up().y, 1, 1e-3f) << "a flat route keeps the car upright";
    }
    // Two frames of slack, since an arrival is noticed only at the end of a whole frame.
    EXPECT_NEAR(frames[0], 2 * frames[1], 2);
    if (c.type == PathType::Linear) {
        // The legs are 4 and 3 units long: 7 units at 2 per second take 3.5 seconds, or 175 frames
        // of 0.02 s.
        EXPECT_NEAR(frames[0], 7 / 2.0f / FRAME, 2) << "7 units at 2 per second";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, CarShapeTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

// CubicBezier is left out because it takes its points in groups of three, and one way point does
// not make a group.
class CarStraightTest : public CarTest, public ::testing::WithParamInterface<PathType> {};

TEST_P(CarStraightTest, OneWayPointIsAStraightDrive) {
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 5}});
    car->pathtype = GetParam();
    car->Speed_Duration = 2.5f;
    car->Tap_To_Move();
    float z = 0;
    int frames = RunUntil(
        [&] {
            // Checked in every frame and not just at the end, so a curve that swings out or
            // overshoots on the way is caught.
            Vector3 p = car->transform->GetPosition();
            EXPECT_NEAR(p.x, 0, 1e-4f);
            EXPECT_NEAR(p.y, Y, 1e-4f);
            EXPECT_GE(p.z, z - 1e-5f) << "never backwards";
            EXPECT_NEAR(car->transform->Forward().z, 1, 1e-3f);
            z = p.z;
            return std::fabs(p.z - 5) < 1e-4f;
        },
        400);
    // 5 units at 2.5 per second take 2 seconds, or 100 frames.
    EXPECT_NEAR(frames, 5 / 2.5f / FRAME, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CarStraightTest, ::testing::Values(PathType::Linear, PathType::CatmullRom));

// Runs the straight and the smoothed path up the same slope; they differ in how steep the car gets
// on the way.
class CarHeightTest : public CarTest, public ::testing::WithParamInterface<PathType> {};

TEST_P(CarHeightTest, FollowsWayPointsUpAndPitchesToFaceThePath) {
    // Up one unit over the first four, then flat.
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y + 1, 4}, {0, Y + 1, 8}});
    car->pathtype = GetParam();
    car->Tap_To_Move();
    float steepest = 0, climbY = 0;
    int frames = RunUntil(
        [&] {
            Vector3 p = car->transform->GetPosition();
            // Looks only at the middle of the climb, clear of the start and of the bend at z = 4,
            // where the path levels off.
            if (p.z > 0.5f && p.z < 3) {
                steepest = std::max(steepest, car->transform->Forward().y);
                climbY = std::max(climbY, p.y);
            }
            return Vector3::Distance(p, {0, Y + 1, 8}) < 1e-4f;
        },
        800);
    ASSERT_GT(frames, 0);
    EXPECT_GT(climbY, Y + 0.1f) << "rises with the route";
    if (GetParam() == PathType::Linear) {
        // The slope rises 1 over a run of 4, so its length is the root of 17 and the facing
        // direction has a y of 1 / 4.12, about 0.243.
        EXPECT_NEAR(steepest, 1 / std::sqrt(17.0f), 0.01f) << "nose up along the slope";
    } else {
        // A smoothed path changes its slope along the way, so there is a lower limit here and no
        // exact value.
        EXPECT_GT(steepest, 0.15f) << "nose up along the slope";
    }
    EXPECT_NEAR(car->transform->Forward().y, 0, 0.02f) << "level again on the flat end";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CarHeightTest, ::testing::Values(PathType::Linear, PathType::CatmullRom));

TEST_F(CarTest, SecondTapIsIgnoredNoHornNoSecondDrive) {
    trailtown::Sound_Manager& sound = AddSound();
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 6}});
    car->Speed_Duration = 2;
    // Boarding sounds the horn and starts the engine sound along with the drive.
    Board(car);
    EXPECT_TRUE(sound.Horn->IsPlaying());
    EXPECT_TRUE(sound.Car_Move->IsPlaying());
    // The drive takes 150 frames, 6 units at 2 per second, so after 50 the horn has ended while
    // the car is still on its way.
    Idle(50);  // the horn is over
    ASSERT_FALSE(sound.Horn->IsPlaying());
    // Taken before the second tap, so that the next frame shows whether the tap changed the speed.
    float z = car->transform->GetPosition().z;
    car->Tap_To_Move();
    EXPECT_FALSE(sound.Horn->IsPlaying());
    Idle();
    // One frame at 2 units per second is 0.04 units.
    EXPECT_NEAR(car->transform->GetPosition().z - z, 2 * FRAME, 1e-3f) << "one drive, at one speed";
    // Of the 150 frames 51 are used up, the 50 above and the one after the tap, so about 99
    // remain. A restarted drive would take longer.
    EXPECT_NEAR(FramesToReach(car, {0, Y, 6}), 6 / 2.0f / FRAME - 51, 2)
        << "arrives when the first drive ends";
}

TEST_F(CarTest, StopTaxiHaltsTheRoute) {
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 8}});
    car->Tap_To_Move();
    Idle(20);
    car->STOP_TAXI();
    Vector3 stopped = car->transform->GetPosition();
    Idle(20);
    // Shows that the car was really moving before the stop; otherwise the comparison below would
    // prove nothing.
    EXPECT_GT(stopped.z, 0.5f);
    EXPECT_EQ(car->transform->GetPosition(), stopped);
}

TEST_F(CarTest, TwoCarsMeetingBothCrashAndTheLevelFailsOnce) {
    GameController& g = AddGame();
    // The crash switches gravity on, and the wrecks need something to land on.
    Ground();
    auto cars =
        SpawnCars({{"Car_Blue", {0, Y, 0}, 0, {{0, Y, 10}}}, {"Car_Red", {0, Y, 6}, 180, {{0, Y, -4}}}});
    Car_Manager* blue = cars[0];
    Car_Manager* red = cars[1];
    Board(blue);
    Board(red);
    // Read before the crash, to compare with the count after both cars have reported it.
    int livesBefore = trailtown::LivesManager::instance->lives;
    // Stops in the frame of the crash, so the positions read next are those of the impact, before
    // the wrecks are thrown apart.
    ASSERT_GT(RunUntil([&] { return log.Contains("Game over"); }, 200), 0);
    Vector3 blueAt = blue->transform->GetPosition(), redAt = red->transform->GetPosition();
    // Blue started at 0 and red at 6 with equal speeds, so each has covered the same distance. The
    // 3 added on both sides cancels out.
    EXPECT_NEAR(blueAt.z + 3, 6 - redAt.z + 3, 0.2f) << "they met half way";

    // Each car handles its own side of the crash, so the same state is expected of both.
    for (Car_Manager* car : {blue, red}) {
        SCOPED_TRACE(car->gameObject->name);
        EXPECT_TRUE(car->HasCrashed());
        EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->isTrigger) << "the two bodies now collide";
        EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->useGravity);
        for (auto& passenger : car->CrowdsList)
            EXPECT_FALSE(passenger->ActiveSelf()) << "replaced by a ragdoll";
    }
    // Each car logs its own crash, hence two of each line, while the level is failed once and
    // costs one life.
    EXPECT_EQ(log.Count("RB"), 2);
    EXPECT_EQ(log.Count("Game over"), 2);
    // Two cars with four passengers each.
    EXPECT_EQ(engine::FindObjectsOfType<trailtown::RagdollEnabler>().size(), 8u);
    EXPECT_TRUE(shake->GetTween().IsPlaying());
    int blasts = 0;
    // rfind with start 0 tests for a prefix, so copies count even when their names go on after
    // "BlastEffect". Other particle systems in the scene are passed over.
    for (auto* fx : engine::FindObjectsOfType<engine::ParticleSystem>())
        blasts += fx->gameObject->name.rfind("BlastEffect", 0) == 0;
    EXPECT_EQ(blasts, 2);
    EXPECT_TRUE(g.IsGameOver);
    EXPECT_EQ(trailtown::LivesManager::instance->lives, livesBefore - 1) << "one life for the level";

    Idle();  // the forces act at the next physics step
    engine::Rigidbody& body = *blue->GetComponent<engine::Rigidbody>();
    EXPECT_GT(body.GetVelocity().y, 1) << "the upward impulse";
    // Blue was driving towards +z, so it is thrown towards -z; red goes the opposite way.
    EXPECT_LT(body.GetVelocity().z, -0.3f) << "thrown back from the other car";
    EXPECT_GT(body.GetAngularVelocity().Magnitude(), 1);
    EXPECT_GT(red->GetComponent<engine::Rigidbody>()->GetVelocity().z, 0.3f);
    // After fifteen more frames each wreck must lie behind its point of impact. A drive still
    // running would have carried it forward.
    Idle(15);
    EXPECT_LT(blue->transform->GetPosition().z, blueAt.z) << "the route no longer drives it";
    EXPECT_GT(red->transform->GetPosition().z, redAt.z);
    EXPECT_FALSE(g.WinPanel->ActiveSelf());
}

TEST_F(CarTest, CrashThrowsTheCarWithTheExplosionTheImpulseAndATorqueOfTenPerAxis) {
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 5}});
    // No ragdolls here, so that only the car's own body is looked at.
    car->Ragdall_Prefab = {};
    // The same seed is set twice: first to learn which three angles will come, then for the crash
    // to draw them again. This holds as long as the crash draws its angles first and in the order
    // x, y, z.
    engine::Random::InitState(77);
    Vector3 torque{Car_Manager::GetRandom_Angle(), Car_Manager::GetRandom_Angle(),
                   Car_Manager::GetRandom_Angle()};
    engine::Random::InitState(77);
    car->Add_explosion_Force({0, Y, 0.8f});  // just in front of the car, at its height
    Idle();
    engine::Rigidbody& body = *car->GetComponent<engine::Rigidbody>();
    // Explosion 50 over one 0.02 s step, falling off linearly to 0 at 3 units; impulse 2 up; gravity.
    float push = 50 * (1 - 0.8f / 3) * FRAME;
    // The blast is straight ahead at the car's own height, so it pushes along z alone. With the
    // distance of 0.8 the push is 50 * 0.733 * 0.02, about 0.73, and the upward speed is 2 -
    // 0.196, about 1.80.
    EXPECT_NEAR(body.GetVelocity().x, 0, 1e-3f);
    EXPECT_NEAR(body.GetVelocity().y, 2 - 9.81f * FRAME, 0.01f);
    EXPECT_NEAR(body.GetVelocity().z, -push, 0.01f);
    // The impulse in front of the centre tips the nose up (about -x); y and z turn only by the torque.
    Vector3 w = body.GetAngularVelocity();
    // About x the tipping outweighs the random torque, so its sign is fixed. About y and z the
    // sign must follow the drawn angle.
    EXPECT_LT(w.x, 0);
    EXPECT_EQ(w.y > 0, torque.y > 0);
    EXPECT_EQ(w.z > 0, torque.z > 0);
    EXPECT_GT(std::fabs(w.y), 0.01f);
    EXPECT_GT(std::fabs(w.z), 0.01f);
    for (float t : {torque.x, torque.y, torque.z})
        EXPECT_EQ(std::fabs(t), 10);
}

TEST_F(CarTest, RandomAngleIsPlusOrMinusTen) {
    int plus = 0;
    for (int i = 0; i < 1000; ++i) {
        float a = Car_Manager::GetRandom_Angle();
        ASSERT_TRUE(a == 10 || a == -10) << a;
        // The comparison adds 1 for +10 and 0 for -10. An even chance gives about 500 of 1000 with
        // a spread of about 16, so the limits of 400 and 600 lie far outside normal variation.
        plus += a > 0;
    }
    EXPECT_GT(plus, 400);
    EXPECT_LT(plus, 600);
}

TEST_F(CarTest, WithoutARagdollTemplateThePassengersStayAndTheRestOfTheCrashRuns) {
    GameController& g = AddGame();
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 5}});
    // An empty template means there is nothing to put in the passengers' place, so they must stay
    // visible. The log lines, the failed level and the camera shake must still follow.
    car->Ragdall_Prefab = {};
    Board(car);
    car->Add_explosion_Force({0, Y, 0.8f});
    for (auto& passenger : car->CrowdsList)
        EXPECT_TRUE(passenger->ActiveSelf());
    EXPECT_TRUE(engine::FindObjectsOfType<trailtown::RagdollEnabler>().empty());
    EXPECT_TRUE(log.Contains("RB"));
    EXPECT_TRUE(log.Contains("Game over"));
    EXPECT_TRUE(g.IsGameOver);
    EXPECT_TRUE(shake->GetTween().IsPlaying());
}

TEST_F(CarTest, WithoutAGameControllerTheCarStillFinishesAndCrashes) {
    // AddGame was not called, so finishing has no counter to raise and no panel to open. Switching
    // the car off must not depend on either.
    Car_Manager* car = SpawnCar({0, Y, 0}, {{0, Y, 3}});
    Finish({0, Y, 3.5f});
    Board(car);  // and no sound manager: a silent drive
    ASSERT_GT(RunUntil([&] { return !car->gameObject->ActiveSelf(); }, 200), 0);
    EXPECT_TRUE(log.Contains("Finish Collider Entr--------"));
    EXPECT_FALSE(log.Contains("0") || log.Contains("1")) << "no counter to log";

    // A fresh car in another lane, since the first one is already switched off after its finish.
    Car_Manager* other = SpawnCar({5, Y, 0}, {{5, Y, 3}});
    other->Add_explosion_Force({5, Y, 0.8f});
    EXPECT_TRUE(log.Contains("RB"));
    EXPECT_TRUE(log.Contains("Game over"));
    Idle();
    // The throw comes from the car's own body and needs no controller.
    EXPECT_GT(other->GetComponent<engine::Rigidbody>()->GetVelocity().y, 1);
}

TEST_F(CarTest, AWreckPushedAcrossAFinishDoesNotCount) {
    GameController& g = AddGame();
    // Two cars, so that a single finish would raise the counter without winning the level.
    auto cars = SpawnCars({{"Car_Blue", {0, Y, 0}, 0, {{0, Y, 5}}}, {"Car_Red", {3, Y, 0}, 0, {{3, Y, 5}}}});
    // The box lies right around the car, from z = -1 to 1. No frame runs between this and the
    // crash, so the physics cannot report the finish first.
    engine::BoxCollider* finish = Finish({0, Y, 0}, {2, 1, 2});
    cars[0]->Add_explosion_Force({0, Y, 0.8f});
    // Called directly, after the crash, to stand for a wreck sliding into the finish. The order is
    // the point of the test: a car that has crashed ignores the trigger.
    cars[0]->OnTriggerEnter(*finish);
    EXPECT_FALSE(log.Contains("Finish Collider Entr--------"));
    EXPECT_EQ(g.WinCounter, 0);
    EXPECT_TRUE(cars[0]->gameObject->ActiveSelf());
    EXPECT_FALSE(g.WinPanel->ActiveSelf());
}

TEST_F(CarTest, RouteOrSpeedMissingFromTheTemplateIsReported) {
    Car_Manager* lost = SpawnCar({0, Y, 0}, {});
    // Cleared after spawning, because SpawnCar gives the marker a route object even for an empty
    // list of points.
    lost->Path_Parent_Obj = {};
    lost->Tap_To_Move();
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    Idle(10);
    EXPECT_EQ(lost->transform->GetPosition(), (Vector3{0, Y, 0}));

    Car_Manager* stuck = SpawnCar({4, Y, 0}, {{4, Y, 5}});
    // No drive can be timed at speed 0, so the car reports it and drives at DEFAULT_SPEED instead.
    stuck->Speed_Duration = 0;
    stuck->Tap_To_Move();
    // The log still holds the error of the first car, so this is the second in all.
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 2u);
    Idle();
    EXPECT_LT(stuck->transform->GetPosition().z, 0.1f) << "not at its end in one frame";
    // One frame has already run, hence the 1 taken off the expected count.
    EXPECT_NEAR(FramesToReach(stuck, {4, Y, 5}), 5 / Car_Manager::DEFAULT_SPEED / FRAME - 1, 2);
}

}  // namespace
