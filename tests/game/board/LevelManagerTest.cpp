// The spawner on hand-built layouts: order, markers, parkings, the shortfalls and the events.
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/Car_pathManager.h"
#include "game/crowd/Crowd.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using engine::Ref;
using trailtown::CAR_MANAGER;
using trailtown::CROWD_MANAGER;
using trailtown::LevelManager;

namespace {

// Layouts are put together by hand and pushed straight into the spawner, so no board is involved.
// The handlers added in SetUp write each event into one list, which lets a test compare both which
// events were raised and in what order.
class LevelManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Spawn");
        spawner = world->CreateObject("Spawner")->AddComponent<LevelManager>();
        ground = world->CreateObject("Ground");
        parent = world->CreateObject("Crowds");
        LevelManager::OnCrowdSpawned.Add([this] { events.push_back("crowds"); });
        LevelManager::OnObstacleGet.Add([this](GameObject* g) { events.push_back("bulldozer " + g->name); });
        LevelManager::OnCarSpawned.Add([this] { events.push_back("cars"); });
    }
    // A crowd template of its own colour, without figures, marker or trail.
    GameObject* CrowdTemplate(const std::string& name, trailtown::ColorType color) {
        // The object is made outside the scene and travels in a vector of owning pointers. Add
        // takes that ownership and hands back the plain pointer which the layouts use as their
        // template.
        auto root = engine::TemplateLibrary::NewObject(name);
        root->tag = "Car";
        root->AddComponent<trailtown::Crowd>()->colorType = color;
        std::vector<std::unique_ptr<GameObject>> tree;
        tree.push_back(std::move(root));
        return world->Templates().Add(name, std::move(tree));
    }
    GameObject* CarTemplate(const std::string& name, trailtown::ColorType color) {
        auto root = engine::TemplateLibrary::NewObject(name);
        root->AddComponent<trailtown::Car_Manager>()->colorType = color;
        std::vector<std::unique_ptr<GameObject>> tree;
        tree.push_back(std::move(root));
        return world->Templates().Add(name, std::move(tree));
    }
    // Markers differ in x alone, which is enough to tell whose place a spawned object took.
    GameObject* Marker(const std::string& name, float x) {
        GameObject* m = world->CreateObject(name);
        m->transform->SetPosition({x, 0, 0});
        return m;
    }
    // The two counts are independent, so a test can ask for a shortfall: Layout(3, 2) has three
    // templates for two places. Positions and parkings are equally long unless the test shortens
    // one. Template names repeat between calls, so each test calls this once.
    CROWD_MANAGER Layout(int templates, int positions) {
        CROWD_MANAGER data;
        // The colour is the template's index, so a spawned crowd's colour tells which template it
        // was copied from.
        for (int i = 0; i < templates; ++i)
            data.CROWD_PREFAB.push_back(
                CrowdTemplate("Crowd" + std::to_string(i), static_cast<trailtown::ColorType>(i)));
        // Markers stand two units apart: marker 0 at x = 0, marker 1 at 2, marker 2 at 4.
        for (int i = 0; i < positions; ++i) {
            data.CROWD_POSITION.push_back(Marker("Marker" + std::to_string(i), 2.0f * i));
            data.TARGET_POINT.push_back(world->CreateObject("Parking" + std::to_string(i)));
        }
        data.SpownOBJ = parent;
        data.MainBase = ground->transform;
        return data;
    }
    // The index counts the crowds that were spawned, not the template slots. Once a slot has been
    // skipped the two differ. at() throws on a bad index instead of reading past the end.
    trailtown::Crowd* Spawned(std::size_t i) {
        return spawner->spawnCrowd.at(i)->GetComponent<trailtown::Crowd>();
    }

    LevelManager* spawner = nullptr;
    GameObject* ground = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::string> events;
};

TEST_F(LevelManagerTest, CrowdsSpawnInTemplateOrderOnTheirMarkersWithTheirParkings) {
    spawner->_crowdManager.push_back(Layout(3, 3));
    spawner->Spawn_Crowd(0);
    ASSERT_EQ(spawner->spawnCrowd.size(), 3u);
    // Refers to the spawner's own copy of the layout. It stays valid because nothing is pushed to
    // the list after this.
    const CROWD_MANAGER& data = spawner->_crowdManager[0];
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        trailtown::Crowd* crowd = Spawned(i);
        // Colour i belongs to template i, so this line proves the spawn order.
        EXPECT_EQ(static_cast<int>(crowd->colorType), static_cast<int>(i));
        EXPECT_EQ(crowd->transform->GetPosition(), data.CROWD_POSITION[i]->transform->GetPosition());
        EXPECT_EQ(crowd->transform->GetParent(), parent->transform);
        EXPECT_EQ(crowd->linkedParking, data.TARGET_POINT[i]);
        EXPECT_EQ(crowd->plane, ground->transform);
        // A marker is switched off once its crowd stands on it.
        EXPECT_FALSE(data.CROWD_POSITION[i]->ActiveSelf());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"crowds"}));
}

// The third template finds no place. The two that fit are still spawned and the event is still
// raised, with a single warning for the shortfall.
TEST_F(LevelManagerTest, MoreTemplatesThanPositionsSpawnWhatFitsWithOneWarning) {
    spawner->_crowdManager.push_back(Layout(3, 2));
    spawner->Spawn_Crowd(0);
    EXPECT_EQ(spawner->spawnCrowd.size(), 2u);
    EXPECT_EQ(log.Count("Not enough positions for car spawning."), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"crowds"}));
}

// Without templates the spawner stops before any event. The bulldozer is set to show that it is
// not announced on its own either.
TEST_F(LevelManagerTest, NoTemplatesLogsAndRaisesNothingEvenWithABulldozer) {
    CROWD_MANAGER data = Layout(0, 2);
    data.Bulldozer = world->CreateObject("Dozer");
    spawner->_crowdManager.push_back(data);
    spawner->Spawn_Crowd(0);
    EXPECT_TRUE(log.Contains("Crowd Position and prefabs not found"));
    EXPECT_TRUE(events.empty());
}

TEST_F(LevelManagerTest, BulldozerIsAnnouncedAfterTheCrowds) {
    CROWD_MANAGER data = Layout(1, 1);
    data.Bulldozer = world->CreateObject("Dozer");
    spawner->_crowdManager.push_back(data);
    spawner->Spawn_Crowd(0);
    // The order matters as well as the content: the bulldozer comes second.
    EXPECT_EQ(events, (std::vector<std::string>{"crowds", "bulldozer Dozer"}));
}

// Both layout lists are empty here, so index 3 is past the end of each. The level start must get
// through both halves without reading them.
TEST_F(LevelManagerTest, LayoutsShorterThanTheLevelIndexSpawnNothingAndDoNotCrash) {
    spawner->SpawnLevel(3);
    EXPECT_TRUE(spawner->spawnCrowd.empty());
    EXPECT_TRUE(spawner->spawnCar.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("Car Position and prefabs not found"));
}

TEST_F(LevelManagerTest, EmptyTemplateSlotIsSkippedWithAnError) {
    CROWD_MANAGER data = Layout(2, 2);
    // Slot 0 loses its template and the parking list its last entry, leaving one parking for two
    // slots.
    data.CROWD_PREFAB[0] = nullptr;
    data.TARGET_POINT.pop_back();
    spawner->_crowdManager.push_back(data);
    spawner->Spawn_Crowd(0);
    ASSERT_EQ(spawner->spawnCrowd.size(), 1u);
    // The surviving crowd came from slot 1. Parkings go by slot, so it gets none; had they gone by
    // spawn count, it would have received parking 0.
    EXPECT_FALSE(Spawned(0)->linkedParking) << "no parking listed for it";
    // Two gaps in the layout, two errors.
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 2u);
}

TEST_F(LevelManagerTest, CarsDriveTheRouteOfTheirOwnPositionAndCrowdsBoardTheLaterCarOfTheirColour) {
    spawner->_crowdManager.push_back(Layout(1, 1));  // a blue crowd
    CAR_MANAGER cars;
    // Both cars are copies of one template, so the template cannot tell their routes apart. Each
    // route has to come from the marker the car was placed on.
    GameObject* shared = CarTemplate("BlueCar", trailtown::ColorType::Blue);
    for (int i = 0; i < 2; ++i) {
        GameObject* marker = Marker("CarMarker" + std::to_string(i), 5.0f + i);
        GameObject* route = world->CreateObject("Route" + std::to_string(i));
        marker->AddComponent<trailtown::Car_pathManager>()->Path_Parent_Obj = route->transform;
        cars.CAR_POSITION.push_back(marker);
        cars.CAR_PREFAB.push_back(shared);
    }
    // The spawner gets a copy, but the copy points to the same markers, so the local layout can
    // still be used for the checks below.
    spawner->_carManager.push_back(cars);
    spawner->SpawnLevel(0);
    ASSERT_EQ(spawner->spawnCar.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* car = spawner->spawnCar[i]->GetComponent<trailtown::Car_Manager>();
        EXPECT_EQ(car->Path_Parent_Obj->gameObject->name, "Route" + std::to_string(i));
        EXPECT_FALSE(cars.CAR_POSITION[i]->ActiveSelf());
    }
    // SpawnLevel places the crowds before the cars, and each half raises its event once.
    EXPECT_EQ(events, (std::vector<std::string>{"crowds", "cars"}));
    // Both cars match the crowd's colour. The link ends on the second, so with several cars of one
    // colour the last in spawn order is the one boarded.
    EXPECT_EQ(Spawned(0)->carManager.Get(), spawner->spawnCar[1]->GetComponent<trailtown::Car_Manager>());
}

}  // namespace
