// A busy level simulated headless, as the bot and the tests run the game: the GamePlay level with the
// most crowds, topped up to five from the crowd templates, each walking its own 300-point trail in
// its own lane (so that none collides), with its figures animating and its collider moving through
// the physics world. Each iteration simulates ten seconds at 60 frames a second from a fresh load
// (the load is not timed). The `realTimes` counter is simulated seconds per second of wall time.
//
// Not in it yet: cars, the bulldozer and coins are being built; add them here when they exist.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/crowd/Crowd.h"
#include "game/trail/Trail.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr float STEP = 1.0f / 60.0f;
constexpr int FRAMES = 600;  // ten simulated seconds
constexpr int CROWDS = 5;
constexpr int TRAIL_POINTS = trailtown::Trail::MaxSegments;
constexpr float LANE_GAP = 2.0f;    // crowd colliders are 0.9 wide
constexpr float LANE_SWING = 0.4f;  // each trail zigzags this far either side of its lane
constexpr float POINT_SPACING = 0.3f;
constexpr float NEAR_Z = -7.5f, FAR_Z = 7.5f;
const char* const EXTRA_COLOURS[] = {"Pink", "Orange", "Green", "Red", "Blue"};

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
    Frames(*world, 2);  // the level starts and spawns its crowds
    return world;
}

// The level slot whose board has the most crowds (the first of them).
int BusiestLevel() {
    static const int busiest = [] {
        int best = 0;
        std::size_t most = 0;
        for (int i = 0; i < 22; ++i) {
            auto world = StartLevel(i);
            if (!world) break;
            std::size_t n = world->FindObjectsOfType<trailtown::Crowd>().size();
            if (n > most) {
                most = n;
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

Vector3 LaneStart(int lane) {
    return {LaneX(lane) - LANE_SWING, 0.02f, NEAR_Z};
}

// Five crowds on their lanes, each walking its trail; false when the level cannot be set up. Every
// crowd is put on its lane before a physics step can see two of them overlap.
bool SetUpBusyLevel(engine::World& world) {
    std::vector<trailtown::Crowd*> crowds = world.FindObjectsOfType<trailtown::Crowd>();
    if (static_cast<int>(crowds.size()) > CROWDS) crowds.resize(CROWDS);
    for (std::size_t i = 0; i < crowds.size(); ++i) {
        const Vector3 start = LaneStart(static_cast<int>(i));
        crowds[i]->transform->SetPosition({start.x, crowds[i]->transform->GetPosition().y, start.z});
    }
    for (const char* colour : EXTRA_COLOURS) {
        if (static_cast<int>(crowds.size()) >= CROWDS) break;
        engine::GameObject* crowdTemplate = world.Templates().Get(std::string("Crowd_") + colour);
        if (!crowdTemplate) return false;
        const Vector3 start = LaneStart(static_cast<int>(crowds.size()));
        engine::GameObject* made = world.Instantiate(*crowdTemplate, start, {});
        crowds.push_back(made->GetComponent<trailtown::Crowd>());
    }
    Frames(world, 1);  // the new crowds' Start makes their trails
    for (int i = 0; i < CROWDS; ++i) {
        trailtown::Crowd* crowd = crowds[static_cast<std::size_t>(i)];
        trailtown::Trail* trail = crowd ? crowd->GetTrail() : nullptr;
        if (!trail) return false;
        crowd->initialPosition = crowd->transform->GetPosition();
        trail->points = LaneTrail(LaneX(i));
        trail->Move();
    }
    return true;
}

void BM_BusyLevelSimulation(benchmark::State& state) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    char dir[] = "/tmp/trailtown-sim-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::PlayerPrefs::SetDataDir(dir);
    const int level = BusiestLevel();
    double simulated = 0, wall = 0;
    int walking = 0;
    for (auto _ : state) {
        auto world = StartLevel(level);
        if (!world || !SetUpBusyLevel(*world)) {
            state.SkipWithError("the busy level could not be set up");
            return;
        }
        auto start = Clock::now();
        Frames(*world, FRAMES);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        simulated += FRAMES * STEP;
        wall += seconds;
        walking = 0;
        for (trailtown::Crowd* c : world->FindObjectsOfType<trailtown::Crowd>())
            walking += c->currentState == trailtown::State::Moving;
    }
    state.counters["realTimes"] = wall > 0 ? simulated / wall : 0;
    state.counters["frameUs"] = wall / std::max(1.0, simulated / STEP) * 1e6;
    // All five should still be walking after ten seconds; fewer means some collided.
    state.counters["crowdsWalking"] = walking;
    state.counters["level"] = level + 1;
}

BENCHMARK(BM_BusyLevelSimulation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
