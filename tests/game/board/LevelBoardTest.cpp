// Boards built from their templates on their level's first activation, handing their layouts to the
// spawner; and what a broken board says.
#include "engine/core/SceneIO.h"
#include "engine/core/Transform.h"
#include "game/board/LevelBoard.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using trailtown::LevelBoard;
using trailtown::LevelManager;

namespace {

// A board with one crowd marker, parking, crowd parent, ground and one car marker.
constexpr const char* BOARD = R"({"name": "Board", "components": [{"type": "LevelLayout",
    "crowd": {"CROWD_POSITION": [{"ref": "pos"}], "CROWD_PREFAB": [{"template": "Crowd_Blue"}],
              "TARGET_POINT": [{"ref": "park"}], "SpownOBJ": {"ref": "crowds"}, "MainBase": {"ref": "ground"}},
    "car": {"CAR_POSITION": [{"ref": "carPos"}], "CAR_PREFAB": [{"template": "Car_Blue"}],
            "SpownOBJ": {"ref": "crowds"}}}],
  "children": [{"name": "Ground", "id": "ground"}, {"name": "Pos", "id": "pos", "position": [1, 0, 2]},
               {"name": "Park", "id": "park"}, {"name": "Crowds", "id": "crowds"},
               {"name": "CarPos", "id": "carPos", "position": [0, 0, 9],
                "components": [{"type": "Car_pathManager", "Path_Parent_Obj": {"ref": "ground"}}]}]})";

// Each test starts with a spawner holding three empty layout slots per kind and two registered
// board templates. Level() adds a switched-off level object; switching it on makes its LevelBoard
// build the named template beneath it and write the layout into the spawner slot given by
// levelIndex. The tests then read the result from Built(), from the slots and from what SpawnLevel
// puts in the scene.
class LevelBoardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->BeginEmptyScene("Boards");
        spawner = world->CreateObject("Spawner")->AddComponent<LevelManager>();
        // Slots 0 to 2 exist before any board is built, so index 3 is the first one past the end,
        // which the IndexPastTheLayouts case needs.
        spawner->_crowdManager.resize(3);
        spawner->_carManager.resize(3);
        AddTemplate("boards/One", BOARD);
        // A board that builds normally but carries no LevelLayout, so it has nothing to hand over.
        AddTemplate("boards/Bare", R"({"name": "Bare", "children": [{"name": "Tree"}]})");
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure stops
    // this helper but not the SetUp that called it.
    void AddTemplate(const std::string& name, const char* json) {
        engine::SceneData data = engine::ReadTemplate(json, name, world->Templates());
        ASSERT_TRUE(data.ok) << data.error;
        world->Templates().Add(name, std::move(data.objects));
    }
    // An inactive level object in the scene, as the game scene holds one per level.
    LevelBoard* Level(const std::string& board, int index, bool withSpawner = true) {
        // Index 3 gives "Level3" and -1 gives "Level-1"; the broken board cases look for this name
        // in the error text.
        GameObject* level = world->CreateObject("Level" + std::to_string(index));
        // Switched off before the component is added, so the board cannot be built until its name,
        // index and spawner have been filled in below.
        level->SetActive(false);
        auto* b = level->AddComponent<LevelBoard>();
        b->board = board;
        b->levelIndex = index;
        if (withSpawner) b->levelManager = spawner;
        return b;
    }

    LevelManager* spawner = nullptr;
};

TEST_F(LevelBoardTest, FirstActivationBuildsTheBoardAndItsLevelSpawnsOnIt) {
    LevelBoard* level = Level("boards/One", 1);
    EXPECT_EQ(level->Built(), nullptr) << "nothing is built while the level is off";
    EXPECT_TRUE(spawner->_crowdManager[1].CROWD_POSITION.empty());

    // The build happens inside SetActive: Built() is read right after it, with no frame run in
    // between.
    level->gameObject->SetActive(true);
    GameObject* board = level->Built();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform->GetParent(), level->transform);
    EXPECT_TRUE(board->ActiveInHierarchy());
    const auto& crowd = spawner->_crowdManager[1];
    ASSERT_EQ(crowd.CROWD_POSITION.size(), 1u);
    EXPECT_EQ(crowd.CROWD_POSITION[0]->transform->GetParent(), board->transform)
        << "the layout refers into the built copy, not into the template";
    EXPECT_EQ(crowd.MainBase->gameObject->transform->GetParent(), board->transform);
    EXPECT_TRUE(spawner->_crowdManager[0].CROWD_POSITION.empty()) << "other levels' layouts untouched";

    // SpawnLevel reads slot 1, the one the board has just filled. The crowd must stand at (1, 0,
    // 2), the place of the Pos marker in the template.
    spawner->SpawnLevel(1);
    ASSERT_EQ(spawner->spawnCrowd.size(), 1u);
    ASSERT_EQ(spawner->spawnCar.size(), 1u);
    EXPECT_EQ(spawner->spawnCrowd[0]->transform->GetPosition(), (engine::Vector3{1, 0, 2}));
    // The car layout names the same parent object as the crowd layout, so the car hangs under
    // Crowds too.
    EXPECT_EQ(spawner->spawnCar[0]->transform->GetParent()->gameObject->name, "Crowds");

    // A second build on reactivation would leave two boards under the level, hence the child count
    // of 1.
    level->gameObject->SetActive(false);
    level->gameObject->SetActive(true);
    EXPECT_EQ(level->transform->GetChildCount(), 1) << "a level is built once per scene";
}

TEST_F(LevelBoardTest, OnlyTheLastBoardBuiltStaysCached) {
    Level("boards/One", 0)->gameObject->SetActive(true);
    // Held as Ref, not as a plain pointer, because the next build destroys this template and the
    // test then asks whether it is gone.
    engine::Ref<GameObject> one = world->Templates().Get("boards/One");
    engine::Ref<GameObject> other = world->Templates().Get("Crowd_Blue");
    ASSERT_TRUE(one && other);
    Level("boards/Bare", 1)->gameObject->SetActive(true);
    EXPECT_FALSE(one) << "a long run would otherwise keep every board it played";
    EXPECT_TRUE(other) << "templates outside the boards stay";
    engine::Ref<GameObject> bare = world->Templates().Get("boards/Bare");
    // A different level naming the board built last. The template must be the same object as
    // before, not a fresh one read again under the same name.
    Level("boards/Bare", 2)->gameObject->SetActive(true);
    EXPECT_EQ(world->Templates().Get("boards/Bare"), bare.Get()) << "a retry reuses the cached board";
}

// One row of the table: how the level is set up, a fragment its error message must contain, and
// whether a board object exists afterwards.
struct BrokenBoardCase {
    const char* name;
    const char* board;
    int index;
    bool withSpawner;
    const char* error;
    bool built;
};

class BrokenBoard : public LevelBoardTest, public ::testing::WithParamInterface<BrokenBoardCase> {};

TEST_P(BrokenBoard, SaysWhatIsWrongAndLeavesTheLayoutsAlone) {
    const BrokenBoardCase& c = GetParam();
    LevelBoard* level = Level(c.board, c.index, c.withSpawner);
    level->gameObject->SetActive(true);
    // An unknown template leaves nothing to build. The other faults concern the layout or its
    // destination, so there the board itself still stands.
    EXPECT_EQ(level->Built() != nullptr, c.built);
    bool said = false;
    // The message has to begin with the level's name, while the expected fragment may stand
    // anywhere in it. Errors from other sources therefore do not satisfy the check.
    for (const auto& m : log.Messages(engine::LogType::Error))
        said = said || (m.find("Level board of " + level->gameObject->name) == 0 &&
                        m.find(c.error) != std::string::npos);
    EXPECT_TRUE(said) << ::testing::PrintToString(log.Messages());
    // All three slots are checked, so a bad index may not end up in some other level's slot
    // either.
    for (const auto& layout : spawner->_crowdManager)
        EXPECT_TRUE(layout.CROWD_POSITION.empty());
    // A negative index is raised to 0 here, while 3 goes through unchanged and also tests that the
    // spawner copes with an index past its slots.
    spawner->SpawnLevel(c.index < 0 ? 0 : c.index);
    EXPECT_TRUE(spawner->spawnCrowd.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBoard,
    ::testing::Values(
        BrokenBoardCase{"UnknownTemplate", "boards/None", 0, true, "unknown template 'boards/None'", false},
        BrokenBoardCase{"NoLayout", "boards/Bare", 0, true, "has no LevelLayout", true},
        BrokenBoardCase{"IndexPastTheLayouts", "boards/One", 3, true, "level index 3 is outside", true},
        BrokenBoardCase{"NegativeIndex", "boards/One", -1, true, "level index -1 is outside", true},
        BrokenBoardCase{"NoSpawner", "boards/One", 0, false, "no levelManager", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
