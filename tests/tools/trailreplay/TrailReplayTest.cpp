// The trail replay over a small content tree written per test: the pointer is aimed through the
// scene's camera at the board as its level object places it, each trail is pressed, dragged through
// its paint point and let go, and broken scenes name the file at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "tests/TestName.h"
#include "tools/trailreplay/TrailReplay.h"

using namespace trailtown::trailreplay;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// Both are floats, so W / H is 0.5625 and not an integer division that would give 0.
constexpr float W = 720, H = 1280;
// The scene's camera and SeenFromAbove both use this height, so moving the camera moves the
// expected pixels with it.
constexpr float CAMERA_HEIGHT = 10;

// Where the fixture's camera, straight above the origin looking down with a 90 degree field of view,
// shows a world point: x to the right, z up the picture.
std::pair<float, float> SeenFromAbove(float x, float y, float z) {
    // At 90 degrees the picture reaches as far to each side of its middle, vertically, as the
    // point is below the camera; sideways it reaches W / H of that. So a point at height 0 has
    // depth 10 and the picture spans z -10 to 10 and x -5.625 to 5.625.
    float depth = CAMERA_HEIGHT - y;
    // Both terms run from -1 to 1 across the picture and are moved to 0 to 1 before scaling to
    // pixels. The point (1, 0, 1) lands at x = (1 / 5.625 + 1) * 360 = 424 and y = (0.1 + 1) * 640
    // = 704, so a larger z means a larger pointer y.
    return {(x / (depth * (W / H)) + 1) * 0.5f * W, (z / depth + 1) * 0.5f * H};
}

// Holds the scene, board and crowd as JSON in memory. A test edits them first and calls Build
// after, since nothing reaches the disk before that.
class TrailReplayTest : public ::testing::Test {
protected:
    // Also called by hand between the cases of BrokenScenesNameTheFileAtFault, so it has to
    // rebuild all three documents and clear the tree by itself, without relying on TearDown.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("trailtown-trailreplay-" + testsupport::TestFileName());
        fs::remove_all(root_);
        // Tests reach into these by index: objects[0] is the camera and objects[1] the level
        // object, so a new object belongs at the end.
        scene = {
            {"objects",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, CAMERA_HEIGHT, 0}},
               {"rotation", {90, 0, 0}},
               {"components", {{{"type", "Camera"}, {"fieldOfView", 90}}}}},
              {{"name", "One"},
               {"position", {1, 0, 0}},
               {"components", {{{"type", "LevelBoard"}, {"board", "boards/One"}, {"levelIndex", 0}}}}}}}};
        // The crowd lists point at children by id, and the children's positions are relative to
        // the board. With the level object at x = 1 the way start, paint point, parking is (1,
        // -1), (1, 1), (3, 1) in world x and z. Tests edit the paint point as children[1], so the
        // order counts.
        board = {{"name", "Board"},
                 {"components",
                  {{{"type", "LevelLayout"},
                    {"crowd",
                     {{"CROWD_POSITION", {{{"ref", "pos0"}}}},
                      {"CROWD_PREFAB", {{{"template", "Crowd_Blue"}}}},
                      {"TARGET_POINT", {{{"ref", "park0"}}}}}}}}},
                 {"children",
                  {{{"name", "CrowdPosition0"}, {"id", "pos0"}, {"position", {0, 0.02, -1}}},
                   {{"name", "Paint_Blue"},
                    {"tag", "Paint"},
                    {"position", {0, 0, 1}},
                    {"components", {{{"type", "colorPoint_Manager"}, {"colorType", "Blue"}}}}},
                   {{"name", "Parking_Blue"}, {"id", "park0"}, {"position", {2, 0, 1}}}}}};
        // The crowd's colour stands here, in the template its board names, and has to match the
        // colorType of a paint point.
        crowd = {{"name", "Crowd_Blue"}, {"components", {{{"type", "Crowd"}, {"colorType", "Blue"}}}}};
    }
    void TearDown() override { fs::remove_all(root_); }

    // The stream is a temporary, closed at the end of its statement, so the file is complete on
    // disk before BuildReplay reads it.
    static void Write(const fs::path& path, const json& j) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << j.dump(1);
    }
    std::string SceneFile() const { return (root_ / "scenes" / "Tiny.json").string(); }
    std::string BoardFile() const { return (root_ / "templates" / "boards" / "One.json").string(); }

    // Writes the documents as they stand now and overwrites any sceneFile in the options. Only the
    // Blue crowd's template is written; a test with another crowd writes that one itself.
    LevelPaths Build(ReplayOptions o = {}) {
        Write(SceneFile(), scene);
        Write(BoardFile(), board);
        Write(root_ / "templates" / "Crowd_Blue.json", crowd);
        o.sceneFile = SceneFile();
        return BuildReplay(o);
    }

    json scene, board, crowd;

private:
    // Private, so the test bodies get back to the tree's root by going up two directories from
    // SceneFile().
    fs::path root_;
};

// Compares the position alone, to a thousandth of a pixel; the button flags are checked apart from
// it.
void ExpectAt(const engine::InputFrame& f, std::pair<float, float> at, const char* what) {
    EXPECT_NEAR(f.pointerX, at.first, 1e-3) << what;
    EXPECT_NEAR(f.pointerY, at.second, 1e-3) << what;
}

// The fixture's single trail, frame by frame: 0 to 9 lead in, 10 presses, 11 to 16 reach the paint
// point, 17 to 22 the parking, 23 lets go and 24 to 26 pause.
TEST_F(TrailReplayTest, TheTrailIsDrawnThroughTheScenesCameraOntoThePlacedBoard) {
    // The recording's picture, not whatever screen the process has.
    engine::Screen::SetSize(300, 300);
    LevelPaths r = Build();
    // Put back before the first ASSERT, which would leave the test on failure and hand the 300 x
    // 300 screen on to later tests.
    engine::Screen::SetSize(static_cast<int>(W), static_cast<int>(H));
    ASSERT_EQ(r.error, "");
    // The level object stands one unit to the right: so does everything on its board.
    ASSERT_EQ(r.crowds, (std::vector<CrowdPath>{{1, -1, 1, 1, 3, 1}}));
    const auto& f = r.recording.frames;
    // 10 frames of lead-in, the press, 6 frames to the paint point, 6 to the parking, the release and
    // the pause after it.
    ASSERT_EQ(f.size(), 10u + 1 + 6 + 6 + 1 + 3);
    // First and last frame of the lead-in and of the closing pause.
    for (std::size_t i : {0u, 9u, 24u, 26u}) {
        EXPECT_FALSE(f[i].pointerHeld || f[i].pointerPressed || f[i].pointerReleased) << i;
        ExpectAt(f[i], {W / 2, H / 2}, "no input: the pointer rests in the middle");
    }
    EXPECT_TRUE(f[10].pointerPressed && f[10].pointerHeld);
    // The press is aimed at height 0.3 and the drag at 0.01. Seen from above that matters: at x =
    // 1 the press lands at about 425.98 and the drag at about 424.06, far beyond the tolerance.
    ExpectAt(f[10], SeenFromAbove(1, 0.3f, -1), "the press, on the crowd's figures");
    // Frame 13 is the third of six even steps from z = -1 to z = 1, so it stands at z = 0.
    ExpectAt(f[13], SeenFromAbove(1, 0.01f, 0), "halfway to the paint point");
    ExpectAt(f[16], SeenFromAbove(1, 0.01f, 1), "on the paint point");
    ExpectAt(f[22], SeenFromAbove(3, 0.01f, 1), "on the parking");
    // The pressed flag belongs to frame 10 alone; a second one during the drag would read as a new
    // press.
    for (std::size_t i = 11; i <= 22; ++i)
        EXPECT_TRUE(f[i].pointerHeld && !f[i].pointerPressed && !f[i].pointerReleased) << i;
    EXPECT_TRUE(f[23].pointerReleased && !f[23].pointerHeld);
    ExpectAt(f[23], SeenFromAbove(3, 0.01f, 1), "let go where the drag ended");
    for (const auto& frame : f)
        EXPECT_FLOAT_EQ(frame.deltaTime, 1.0f / 60);
}

TEST_F(TrailReplayTest, TheLastTrailIsHeldOrLetGoAndIdleFramesFollow) {
    // The frames column adds up from 10 lead-in, 1 press and 12 drag frames, which is 23. Letting
    // go adds the release and a pause of 3, making 27, and the idle frames come on top: 27 + 900 =
    // 927, 23 + 5 = 28.
    struct Case {
        bool release;
        int idle;
        std::size_t frames;
        bool lastTrailFrameHeld;
    };
    // The trail ends at frame 22 (held) or 23 (let go); what follows is idle.
    for (const Case& c : {Case{true, 0, 27, false}, Case{true, 900, 927, false}, Case{false, 0, 23, true},
                          Case{false, 5, 28, true}}) {
        ReplayOptions o;
        o.release = c.release;
        o.idle = c.idle;
        LevelPaths r = Build(o);
        ASSERT_EQ(r.error, "");
        const auto& f = r.recording.frames;
        ASSERT_EQ(f.size(), c.frames) << c.release << " " << c.idle;
        // Without a release the trail's last frame is the last of the drag, one earlier than the
        // frame that lets go.
        const auto& end = f[c.release ? 23 : 22];
        EXPECT_EQ(end.pointerHeld, c.lastTrailFrameHeld) << c.release;
        EXPECT_EQ(end.pointerReleased, !c.lastTrailFrameHeld) << c.release;
        // With no release and no idle frames the start equals the size, 23, and the loop checks
        // nothing.
        for (std::size_t i = c.release ? 24 : 23; i < f.size(); ++i)
            EXPECT_FALSE(f[i].pointerHeld || f[i].pointerReleased) << i;
    }
}

TEST_F(TrailReplayTest, EachCrowdIsDrawnInTurnToItsOwnColoursPaintPoint) {
    // Position, prefab and target are matched by their place in the three lists, so each list
    // needs its second entry.
    board["components"][0]["crowd"]["CROWD_POSITION"].push_back({{"ref", "pos1"}});
    board["components"][0]["crowd"]["CROWD_PREFAB"].push_back({{"template", "Crowd_Red"}});
    board["components"][0]["crowd"]["TARGET_POINT"].push_back({{"ref", "park1"}});
    board["children"].push_back({{"name", "CrowdPosition1"}, {"id", "pos1"}, {"position", {-2, 0.02, -1}}});
    // Stands after the blue paint point and at another z, so a trail that took the first paint
    // point it met would end in the wrong place.
    board["children"].push_back({{"name", "Paint_Red"},
                                 {"tag", "Paint"},
                                 {"position", {-2, 0, 0.5}},
                                 {"components", {{{"type", "colorPoint_Manager"}, {"colorType", "Red"}}}}});
    board["children"].push_back({{"name", "Parking_Red"}, {"id", "park1"}, {"position", {-3, 0, 0.5}}});
    json red = crowd;
    red["name"] = "Crowd_Red";
    red["components"][0]["colorType"] = "Red";
    // Build doesn't write this template, so it has to be on disk before Build runs.
    Write(fs::path(SceneFile()).parent_path().parent_path() / "templates" / "Crowd_Red.json", red);
    LevelPaths r = Build();
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.crowds, (std::vector<CrowdPath>{{1, -1, 1, 1, 3, 1}, {-1, -1, -1, 0.5f, -2, 0.5f}}));
    // The second trail: its press after the first one's pause, 5 frames to its paint point, 3 on.
    const auto& f = r.recording.frames;
    // The second trail has no lead-in of its own. Its frame count follows the length of the way:
    // 1.5 units take 5 frames and 1 unit takes 3, as the first trail's 2 units took 6. Hence the
    // press at 27, the paint point at 32, the parking at 35 and the release at 36.
    ASSERT_EQ(f.size(), 27u + 1 + 5 + 3 + 1 + 3);
    EXPECT_TRUE(f[27].pointerPressed);
    ExpectAt(f[27], SeenFromAbove(-1, 0.3f, -1), "the second crowd");
    ExpectAt(f[32], SeenFromAbove(-1, 0.01f, 0.5f), "its paint point");
    ExpectAt(f[35], SeenFromAbove(-2, 0.01f, 0.5f), "its parking");
    EXPECT_TRUE(f[36].pointerReleased);
}

TEST_F(TrailReplayTest, BrokenScenesNameTheFileAtFault) {
    // Each case spoils one thing in an otherwise working fixture and gives the start of the
    // message expected for it.
    struct Case {
        const char* what;
        std::function<void(json& scene, json& board, ReplayOptions&)> breakIt;
        std::string file;  // relative to the content tree
        const char* message;
    };
    const Case cases[] = {
        {"no camera",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             // This removes the camera and moves the level object to index 0.
             scene["objects"].erase(0);
         },
         "scenes/Tiny.json", ": no object tagged MainCamera with a Camera"},
        {"no such level", [](json&, json&, ReplayOptions& o) { o.level = 3; }, "scenes/Tiny.json",
         ": no level in slot 3 (the scene has 1)"},
        {"no board template",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             scene["objects"][1]["components"][0]["board"] = "boards/Missing";
         },
         "scenes/Tiny.json", ": level in slot 0: "},
        {"no paint point of its colour",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             // The only paint point turns Red, which leaves the Blue crowd without one. Crowds are
             // counted from 1 in the messages, level slots from 0.
             board["children"][1]["components"][0]["colorType"] = "Red";
         },
         "templates/boards/One.json", ": crowd 1 (Blue) lacks its start, paint point or parking"},
        {"no parking",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             board["components"][0]["crowd"]["TARGET_POINT"] = json::array();
         },
         "templates/boards/One.json", ": crowd 1 (Blue) lacks its start, paint point or parking"},
        {"no layout",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             board["components"] = json::array();
         },
         "templates/boards/One.json", ": the board has no LevelLayout"},
        {"the camera looks away",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             // Turned to look straight up, the camera has the whole board behind it.
             scene["objects"][0]["rotation"] = {-90, 0, 0};
         },
         "templates/boards/One.json", ": crowd 1's way leaves the camera's picture"},
        {"the board is off the picture",
         []([[maybe_unused]] json& scene, [[maybe_unused]] json& board, ReplayOptions&) {
             // At x = 30 the board is far outside the 5.625 units the picture shows to each side.
             scene["objects"][1]["position"] = {30, 0, 0};
         },
         "templates/boards/One.json", ": crowd 1's way leaves the camera's picture"},
    };
    for (const Case& c : cases) {
        // The case before has edited the documents in place, so each case starts from a fresh set
        // and an empty tree.
        SetUp();
        ReplayOptions o;
        c.breakIt(scene, board, o);
        LevelPaths r = Build(o);
        const std::string root = fs::path(SceneFile()).parent_path().parent_path().string();
        // Only the start of the error is compared: the message about the missing board goes on
        // with a reason that isn't pinned here.
        EXPECT_EQ(r.error.rfind(root + "/" + c.file + c.message, 0), 0u) << c.what << ": " << r.error;
        EXPECT_TRUE(r.recording.frames.empty()) << c.what;
    }
}

TEST(TrailReplayArgs, TheCommandLineTakesTheLevelTheFileAndItsOptions) {
    auto parse = [](std::vector<std::string> a) { return ParseArgs(a); };
    ParsedArgs p = parse({"3", "out.txt", "--no-release", "--idle=900", "--scene", "s.json"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->level, 3);
    EXPECT_EQ(p.options->out, "out.txt");
    EXPECT_FALSE(p.options->release);
    EXPECT_EQ(p.options->idle, 900);
    EXPECT_EQ(p.options->sceneFile, "s.json");
    // The value of --idle may follow an equals sign or stand as the next argument.
    p = parse({"0", "out.txt", "--idle", "7"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_TRUE(p.options->release);
    EXPECT_EQ(p.options->idle, 7);
    EXPECT_EQ(p.options->sceneFile, "");
    EXPECT_TRUE(parse({"--help"}).help);

    // A level of -1 is refused as an unknown option because of its dash, before it is looked at as
    // a number.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{}, "needs LEVEL and OUT"},
        {{"0"}, "needs LEVEL and OUT"},
        {{"0", "a", "b"}, "needs LEVEL and OUT"},
        {{"x", "out"}, "LEVEL is a slot of the play order, from 0: 'x'"},
        {{"-1", "out"}, "unknown option '-1'"},
        {{"0", "out", "--idle"}, "--idle needs a whole number of frames, 0 or more"},
        {{"0", "out", "--idle=-2"}, "--idle needs a whole number of frames, 0 or more"},
        {{"0", "out", "--idle", "ten"}, "--idle needs a whole number of frames, 0 or more"},
        {{"0", "out", "--scene"}, "--scene needs a file"},
        {{"0", "out", "--no-release=yes"}, "unknown option '--no-release=yes'"},
        {{"0", "out", "--fast"}, "unknown option '--fast'"},
    };
    for (const auto& [args, error] : refused) {
        ParsedArgs r = parse(args);
        // A refused command line gives no options at all, so a half-read set can't be used by
        // mistake.
        EXPECT_FALSE(r.options) << error;
        EXPECT_EQ(r.error, error);
    }
}

}  // namespace
