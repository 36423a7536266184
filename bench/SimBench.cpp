// A busy level simulated headless, as the bot and the tests run the game: the GamePlay level that has
// the bulldozer and the most crowds, topped up from the real templates to five crowds walking 300-point
// trails, five cars driving, the bulldozer driving its own drawn trail and a row of spinning coins, all
// at once and each in its own lane (so that nothing collides), with every figure animating and every
// collider moving through the physics world. Each iteration simulates ten seconds at 60 frames a second
// from a fresh load (the load is not timed) and fails unless everything is still moving in its last
// frame. The `realTimes` counter is simulated seconds per second of wall time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/TypeRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/LevelManager.h"
#include "game/cars/Car_Manager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/GameController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/pickups/Coin.h"
#include "game/trail/Trail.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;
using engine::Vector3;
using trailtown::Car_Manager;
using trailtown::Coin;
using trailtown::ColorType;
using trailtown::Crowd;
using trailtown::ObstacleController;

constexpr float STEP = 1.0f / 60.0f;
constexpr int FRAMES = 600;  // ten simulated seconds
constexpr int CROWDS = 5;
constexpr int CARS = 5;
constexpr int COINS = 6;  // as many as the level with the most
constexpr int TRAIL_POINTS = trailtown::Trail::MaxSegments;
constexpr float LANE_GAP = 2.0f;    // crowd colliders are 0.9 wide, cars 0.9
constexpr float LANE_SWING = 0.4f;  // each trail zigzags this far either side of its lane
constexpr float POINT_SPACING = 0.3f;
constexpr float NEAR_Z = -7.5f, FAR_Z = 7.5f;
// The bulldozer (1.15 x 1.7, turning at the lane's ends) beside the outermost crowd lane.
constexpr float DOZER_LANE_X = 7.5f;
// The cars drive straight on beyond the exit road and its finish lines (which end at z 12.9), 40 units
// at 3 a second: longer than the window.
constexpr float CAR_START_Z = 14.0f, CAR_ROUTE_LENGTH = 40.0f;
constexpr int CAR_WAY_POINTS = 9;
constexpr float CAR_Y = 0.3f;  // a car's origin is the middle of its body
// Coins (1.2 square triggers) in a row behind the crowds' start markers.
constexpr float COIN_Z = -9.8f, COIN_GAP = 1.8f;
const ColorType ALL_COLOURS[] = {ColorType::Blue, ColorType::Red, ColorType::Orange, ColorType::Pink,
                                 ColorType::Green};

// Up and down its lane, stepping sideways at each end, one point every POINT_SPACING.
std::vector<Vector3> LaneTrail(float laneX) {
    std::vector<Vector3> points;
    float z = NEAR_Z, dir = 1, x = laneX - LANE_SWING;
    while (static_cast<int>(points.size()) < TRAIL_POINTS) {
        points.push_back({x, 0, z});
        z += dir * POINT_SPACING;
        if (z > FAR_Z || z < NEAR_Z) {
            dir = -dir;
            z += 2 * dir * POINT_SPACING;
            x = x < laneX ? laneX + LANE_SWING : laneX - LANE_SWING;
        }
    }
    return points;
}

void Frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) {
        engine::InputFrame input;
        input.deltaTime = STEP;
        engine::Input::SetFrame(input);
        world.Step(STEP);
    }
}

std::unique_ptr<engine::World> StartLevel(int levelIndex) {
    engine::PlayerPrefs::SetInt("LevelIndex", levelIndex);
    engine::PlayerPrefs::SetInt("CurrentLevel", levelIndex + 1);
    auto world = std::make_unique<engine::World>();
    std::string error;
    if (!world->LoadSceneNow("GamePlay", &error)) return nullptr;
    Frames(*world, 2);  // the level starts and spawns its crowds and cars
    return world;
}

// The level slot with a bulldozer and the most crowds, then cars, then coins; -1 if none has one.
int BusiestBulldozerLevel() {
    static const int busiest = [] {
        auto first = StartLevel(0);
        if (!first || !trailtown::LevelManager::Instance) return -1;
        const int slots = static_cast<int>(trailtown::LevelManager::Instance->_crowdManager.size());
        first.reset();
        int best = -1;
        std::size_t bestScore = 0;
        for (int i = 0; i < slots; ++i) {
            auto world = StartLevel(i);
            if (!world || world->FindObjectsOfType<ObstacleController>().empty()) continue;
            std::size_t score = world->FindObjectsOfType<Crowd>().size() * 10000 +
                                world->FindObjectsOfType<Car_Manager>().size() * 100 +
                                world->FindObjectsOfType<Coin>().size();
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        return best;
    }();
    return busiest;
}

float LaneX(int lane) {
    return (static_cast<float>(lane) - (CROWDS - 1) * 0.5f) * LANE_GAP;
}

Vector3 LaneStart(float laneX, float y) {
    return {laneX - LANE_SWING, y, NEAR_Z};
}

// What the window must keep moving.
struct BusyLevel {
    std::vector<Ref<Crowd>> crowds;
    std::vector<Ref<Car_Manager>> cars;
    Ref<ObstacleController> bulldozer;
    std::vector<Ref<Coin>> coins;
};

bool HasColour(const auto& list, ColorType c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& x) { return x && x->colorType == c; });
}

// The level's own, then copies of the template of each colour still missing, up to `wanted`.
template <class T>
bool TopUp(engine::World& world, std::vector<Ref<T>>& list, std::size_t wanted, const std::string& prefix) {
    for (ColorType c : ALL_COLOURS) {
        if (list.size() >= wanted) break;
        if (HasColour(list, c)) continue;
        engine::GameObject* original = world.Templates().Get(prefix + trailtown::ColorTypeName(c));
        if (!original) return false;
        engine::GameObject* made = world.Instantiate(*original, {0, 0, -100 - 5.0f * list.size()}, {});
        T* component = made->GetComponent<T>();
        if (!component) return false;
        list.push_back(component);
    }
    return list.size() >= wanted;
}

// A straight route north in the car's lane, as way-point children of one object like a level's route.
engine::Transform* CarRoute(engine::World& world, float x) {
    engine::GameObject* route = world.CreateObject("BenchRoute");
    for (int k = 1; k <= CAR_WAY_POINTS; ++k) {
        engine::GameObject* point = world.CreateObject("WayPoint");
        point->transform->SetPosition({x, CAR_Y, CAR_START_Z + CAR_ROUTE_LENGTH * k / CAR_WAY_POINTS});
        point->transform->SetParent(route->transform);
    }
    return route->transform;
}

bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// False, with the reason in `error`, when the level cannot be set up. Everything is put in its lane
// before a physics step can see two things overlap.
bool SetUpBusyLevel(engine::World& world, BusyLevel& busy, std::string& error) {
    for (Crowd* c : world.FindObjectsOfType<Crowd>())
        if (busy.crowds.size() < CROWDS) busy.crowds.push_back(c);
    for (Car_Manager* c : world.FindObjectsOfType<Car_Manager>())
        if (busy.cars.size() < CARS) busy.cars.push_back(c);
    std::vector<ObstacleController*> dozers = world.FindObjectsOfType<ObstacleController>();
    if (dozers.empty()) return Fail(error, "the level has no bulldozer");
    busy.bulldozer = dozers.front();
    for (Coin* c : world.FindObjectsOfType<Coin>())
        if (busy.coins.size() < COINS) busy.coins.push_back(c);
    if (!TopUp(world, busy.crowds, CROWDS, "Crowd_")) return Fail(error, "no crowd template to top up from");
    if (!TopUp(world, busy.cars, CARS, "Car_")) return Fail(error, "no car template to top up from");
    engine::GameObject* coinTemplate = world.Templates().Get("BoardCoin");
    if (!coinTemplate) return Fail(error, "no BoardCoin template");
    while (busy.coins.size() < COINS)
        busy.coins.push_back(world.Instantiate(*coinTemplate, {0, 0, -120}, {})->GetComponent<Coin>());

    for (std::size_t i = 0; i < busy.crowds.size(); ++i) {
        engine::Transform& t = *busy.crowds[i]->transform;
        t.SetPosition(LaneStart(LaneX(static_cast<int>(i)), t.GetPosition().y));
    }
    engine::Transform& dozer = *busy.bulldozer->transform;
    dozer.SetPosition(LaneStart(DOZER_LANE_X, dozer.GetPosition().y));
    for (std::size_t i = 0; i < busy.cars.size(); ++i) {
        float x = LaneX(static_cast<int>(i));
        busy.cars[i]->transform->SetPositionAndRotation({x, CAR_Y, CAR_START_Z}, {});
        busy.cars[i]->Path_Parent_Obj = CarRoute(world, x);
        busy.cars[i]->pathtype = trailtown::PathType::Linear;  // the route is plain way-points
    }
    for (std::size_t i = 0; i < busy.coins.size(); ++i) {
        engine::Transform& t = *busy.coins[i]->transform;
        float x = (static_cast<float>(i) - (COINS - 1) * 0.5f) * COIN_GAP;
        t.SetPosition({x, coinTemplate->transform->GetPosition().y, COIN_Z});
    }
    Frames(world, 1);  // Start of what was added: trails, hidden passengers, coins' resting pose

    for (int i = 0; i < CROWDS; ++i) {
        Crowd* crowd = busy.crowds[static_cast<std::size_t>(i)].Get();
        trailtown::Trail* trail = crowd ? crowd->GetTrail() : nullptr;
        if (!trail) return Fail(error, "a crowd has no trail");
        crowd->initialPosition = crowd->transform->GetPosition();
        trail->points = LaneTrail(LaneX(i));
        trail->Move();
    }
    trailtown::Trail* dozerTrail = busy.bulldozer->GetTrail();
    if (!dozerTrail) return Fail(error, "the bulldozer has no trail");
    busy.bulldozer->initialPosition = dozer.GetPosition();
    dozerTrail->points = LaneTrail(DOZER_LANE_X);
    dozerTrail->moveObstacle();
    // As when a crowd has parked: its passengers show and the car sets off.
    for (auto& car : busy.cars) {
        for (auto& passenger : car->CrowdsList)
            if (passenger) passenger->SetActive(true);
        car->Tap_To_Move();
    }
    return true;
}

struct Snapshot {
    std::vector<Vector3> crowds, cars, coins;
    Vector3 bulldozer;
};

Snapshot Take(const BusyLevel& busy) {
    Snapshot s;
    for (auto& c : busy.crowds)
        s.crowds.push_back(c ? c->transform->GetPosition() : Vector3{});
    for (auto& c : busy.cars)
        s.cars.push_back(c ? c->transform->GetPosition() : Vector3{});
    for (auto& c : busy.coins)
        s.coins.push_back(c ? c->transform->Forward() : Vector3{});
    s.bulldozer = busy.bulldozer ? busy.bulldozer->transform->GetPosition() : Vector3{};
    return s;
}

struct Moving {
    int crowds = 0, cars = 0, bulldozer = 0, coins = 0;
};

// What moved between the two snapshots and is still doing what it was set to do.
Moving Count(const BusyLevel& busy, const Snapshot& before, const Snapshot& after) {
    Moving m;
    for (std::size_t i = 0; i < busy.crowds.size(); ++i) {
        const Crowd* c = busy.crowds[i].Get();
        m.crowds += c && c->gameObject->ActiveInHierarchy() && c->currentState == trailtown::State::Moving &&
                    before.crowds[i] != after.crowds[i];
    }
    for (std::size_t i = 0; i < busy.cars.size(); ++i) {
        const Car_Manager* c = busy.cars[i].Get();
        m.cars += c && c->gameObject->ActiveInHierarchy() && c->IS_Running && !c->HasCrashed() &&
                  before.cars[i] != after.cars[i];
    }
    for (std::size_t i = 0; i < busy.coins.size(); ++i) {
        const Coin* c = busy.coins[i].Get();
        m.coins +=
            c && c->gameObject->ActiveInHierarchy() && !c->pickedUp && before.coins[i] != after.coins[i];
    }
    const ObstacleController* d = busy.bulldozer.Get();
    m.bulldozer = d && d->gameObject->ActiveInHierarchy() && d->currentState == trailtown::State::Moving &&
                  before.bulldozer != after.bulldozer;
    return m;
}

void BM_BusyLevelSimulation(benchmark::State& state) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    static bench::TempFolder store("sim");
    if (store.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::PlayerPrefs::SetDataDir(store.Path());
    const int level = BusiestBulldozerLevel();
    if (level < 0) {
        state.SkipWithError("no GamePlay level has a bulldozer");
        return;
    }
    double simulated = 0, wall = 0;
    Moving moving;
    std::size_t colliders = 0;
    for (auto _ : state) {
        auto world = StartLevel(level);
        BusyLevel busy;
        std::string error = "the level did not load";
        if (!world || !SetUpBusyLevel(*world, busy, error)) {
            state.SkipWithError(("the busy level could not be set up: " + error).c_str());
            return;
        }
        colliders = world->FindObjectsOfType<engine::Collider>().size();
        // The last frame is timed on its own, so that the look before it stays out of the time.
        auto start = Clock::now();
        Frames(*world, FRAMES - 1);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Snapshot before = Take(busy);
        start = Clock::now();
        Frames(*world, 1);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        simulated += FRAMES * STEP;
        wall += seconds;
        moving = Count(busy, before, Take(busy));
        bool over = trailtown::GameController::instance && trailtown::GameController::instance->IsGameOver;
        if (moving.crowds < CROWDS || moving.cars < CARS || !moving.bulldozer || moving.coins < COINS ||
            over) {
            std::string what = "not everything moved to the end: " + std::to_string(moving.crowds) +
                               " crowds, " + std::to_string(moving.cars) + " cars, " +
                               std::to_string(moving.bulldozer) + " bulldozer, " +
                               std::to_string(moving.coins) + " coins" + (over ? ", game over" : "");
            state.SkipWithError(what.c_str());
            return;
        }
    }
    state.counters["realTimes"] = wall > 0 ? simulated / wall : 0;
    state.counters["frameUs"] = wall / std::max(1.0, simulated / STEP) * 1e6;
    state.counters["crowdsMoving"] = moving.crowds;
    state.counters["carsMoving"] = moving.cars;
    state.counters["bulldozerMoving"] = moving.bulldozer;
    state.counters["coinsSpinning"] = moving.coins;
    state.counters["colliders"] = static_cast<double>(colliders);
    state.counters["level"] = level + 1;
}

BENCHMARK(BM_BusyLevelSimulation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

[[gnu::noinline]] void ProfiledFrames(engine::World& world) {
    Frames(world, FRAMES);
}

// `sim_bench profile`: one set-up busy level and its ten seconds inside ProfiledFrames, for callgrind
// (--toggle-collect='*ProfiledFrames*').
int Profile() {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    bench::TempFolder store("sim");
    if (store.Path().empty()) return 1;
    engine::PlayerPrefs::SetDataDir(store.Path());
    const int level = BusiestBulldozerLevel();
    auto world = level < 0 ? nullptr : StartLevel(level);
    BusyLevel busy;
    std::string error;
    if (!world || !SetUpBusyLevel(*world, busy, error)) return 1;
    ProfiledFrames(*world);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "profile") return Profile();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
