// Broken scene data reaches the player as clear log lines, never as a crash.
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;

namespace {

class BadDataTest : public GameTest {};

TEST_F(BadDataTest, ControllerWithNothingWiredStillStartsTheLevel) {
    world->BeginEmptyScene("Bare");
    auto* game = world->CreateObject("Game")->AddComponent<trailtown::GameController>();
    // The level list is the one field filled in. Every other reference of the controller stays
    // unset.
    game->levelList.push_back(world->CreateObject("Level"));
    world->CreateObject("Input")->AddComponent<trailtown::MouseController>();
    Idle();
    // No camera: the input controller can cast no ray.
    engine::InputFrame press;
    // Pressed and held together describe the first frame of a touch. The release follows in a
    // frame of its own, so both halves of the input handling run without a camera.
    press.pointerPressed = press.pointerHeld = true;
    engine::Input::SetFrame(press);
    world->Step(FRAME);
    engine::InputFrame release;
    release.pointerReleased = true;
    engine::Input::SetFrame(release);
    world->Step(FRAME);
    // Collected before the calls below, so the expected lines must come from starting the level
    // and from the press.
    auto errors = log.Messages(engine::LogType::Error);
    for (const char* expected : {"GameController has no levelManager; nothing is spawned",
                                 "LivesManager instance is null", "Analytics_Init instance is null"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected;
    // The fail, the next button and the coin spending are called directly, since this scene has no
    // interface to tap.
    game->GameOverPanel();
    game->NextBTN();
    game->SubCoin(10);
    Idle(100);  // the fail timer and the reload after Next run with nothing to show
    // The test began in the scene "Bare", so this name shows that the reload after Next was
    // carried out.
    EXPECT_EQ(world->ActiveSceneName(), "GamePlay");
}

TEST_F(BadDataTest, UnknownColourInASceneFileNamesTheField) {
    const char* scene = R"({"objects": [{"name": "Pad", "components": [
        {"type": "colorPoint_Manager", "colorType": "Purple"}]}]})";
    engine::SceneData data = engine::ReadScene(scene, "bad.json", world->Templates());
    EXPECT_FALSE(data.ok);
    // The message holds the file name and a path to the field by position: object 0, its component
    // 0, then the key. That lets the author of a scene find the value.
    EXPECT_NE(data.error.find("bad.json: /objects/0/components/0/colorType: unknown value 'Purple'"),
              std::string::npos)
        << data.error;
}

TEST_F(BadDataTest, CrowdTemplateWithoutMarkerOrTrailIsReportedAndIgnoresPresses) {
    world->BeginEmptyScene("Bare");
    auto* crowd = world->CreateObject("Crowd")->AddComponent<trailtown::Crowd>();
    // One frame lets the crowd start, which is when it reports its missing templates.
    Idle();
    EXPECT_TRUE(log.Contains("Crowd 'Crowd' has no carStartPrefab"));
    EXPECT_TRUE(log.Contains("Crowd 'Crowd' has no trailPrefab; it cannot be drawn"));
    // The press has no trail to draw into and the walk gets no points. Both must return early and
    // leave the crowd in its start state.
    crowd->Interacted({});
    crowd->MoveAlongPoints({}, false);
    EXPECT_TRUE(log.Contains("Crowd 'Crowd' was given an empty trail to walk"));
    EXPECT_EQ(crowd->currentState, trailtown::State::OnStart);
}

TEST_F(BadDataTest, TrailTemplateWithDegenerateCapsFallsBackToTheDefault) {
    const char* trail = R"({"name": "T", "components": [{"type": "Trail", "roundCornersCount": 1}]})";
    engine::SceneData data = engine::ReadTemplate(trail, "T.json", world->Templates());
    ASSERT_TRUE(data.ok) << data.error;
    // Reading gives ownership of the objects to this test. The move hands them to the library,
    // which returns a pointer to the template it now keeps.
    std::vector<std::unique_ptr<engine::GameObject>> tree = std::move(data.objects);
    engine::GameObject* original = world->Templates().Add("T", std::move(tree));
    world->BeginEmptyScene("Bare");
    auto* t = engine::Instantiate(*original)->GetComponent<trailtown::Trail>();
    // The value 1 from the file is below the minimum of 2, so the instance carries the default of
    // 8.
    EXPECT_EQ(t->roundCornersCount, 8);
    EXPECT_TRUE(log.Contains("Trail 'T': roundCornersCount must be at least 2; using 8"));
}

}  // namespace
