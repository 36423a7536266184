/*
 * Checks that pointer and key input can be saved as text, read back and replayed unchanged. Frames
 * go out through Serialize and come back through Parse, which describes malformed text by line
 * number. ToRecorded and FromRecorded convert pointer positions between a given picture size and
 * the recording's own, and are tested as inverses. The last test hands a frame straight to Input,
 * whose static state outlives the test and so is reset at its end.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

using namespace engine;

namespace {

TEST(InputRecordingTest, RoundTripsFramesExactly) {
    InputRecording rec;
    // Neither 1.0f / 60 nor 0.1f + 0.2f has a short decimal form, so the text must carry enough
    // digits (nine significant ones suffice for a float) for the exact comparison below to hold.
    rec.frames.push_back({1.0f / 60, 0.1f + 0.2f, 719.5f, false, false, false, {}});
    rec.frames.push_back({0.0166667f, 10, 20, true, true, false, {99, 27}});
    rec.frames.push_back({0.02f, 11.25f, 21, false, false, true, {}});
    std::string error;
    auto back = InputRecording::Parse(rec.Serialize(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames, rec.frames);
}

struct PictureCase {
    const char* name;
    int width, height;
    float x, y;        // as the game saw it
    float recX, recY;  // in the recording's 720x1280 picture
};

class RecordedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RecordedPicture, PositionsAreKeptInTheRecordingsPictureAndComeBackInTheReplays) {
    const PictureCase& c = GetParam();
    InputFrame seen{0.02f, c.x, c.y, true, true, false, {7}};
    InputFrame recorded = InputRecording::ToRecorded(seen, c.width, c.height);
    EXPECT_FLOAT_EQ(recorded.pointerX, c.recX);
    EXPECT_FLOAT_EQ(recorded.pointerY, c.recY);
    EXPECT_EQ(recorded.deltaTime, seen.deltaTime);
    EXPECT_TRUE(recorded.pointerPressed && recorded.pointerHeld && recorded.keysDown == seen.keysDown);
    InputFrame replayed = InputRecording::FromRecorded(recorded, c.width, c.height);
    EXPECT_FLOAT_EQ(replayed.pointerX, c.x);
    EXPECT_FLOAT_EQ(replayed.pointerY, c.y);
}

// Each axis is scaled by the recording's size over the screen's. SmallScreen: 720 / 450 = 1.6, so
// x 225 becomes 360 and y 400 becomes 640. Larger: 720 / 1080 turns the right edge 1080 into 720.
INSTANTIATE_TEST_SUITE_P(Pictures, RecordedPicture,
                         ::testing::Values(PictureCase{"Own", 720, 1280, 0.1f + 0.2f, 719.5f, 0.1f + 0.2f,
                                                       719.5f},
                                           PictureCase{"Half", 360, 640, 180, 320.5f, 360, 641},
                                           PictureCase{"SmallScreen", 450, 800, 225, 400, 360, 640},
                                           PictureCase{"Larger", 1080, 1920, 1080, 0, 720, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// EXPECT_EQ is deliberate: EXPECT_FLOAT_EQ would let a rounding error of a few units in the last
// place pass.
TEST(RecordedPicture, TheRecordingsOwnSizeLeavesEveryBitAlone) {
    InputFrame seen{0.02f, 0.1f + 0.2f, 1279.999f, false, false, false, {}};
    EXPECT_EQ(InputRecording::ToRecorded(seen, 720, 1280), seen);
    EXPECT_EQ(InputRecording::FromRecorded(seen, 720, 1280), seen);
}

struct BadCase {
    const char* text;
    const char* expected;
};

class BadRecording : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecording, NamesTheLine) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecording,
    ::testing::Values(BadCase{"", "line 1: expected the header \"trailtown-input 1\""},
                      BadCase{"trailtown-input 2\n", "line 1: expected the header \"trailtown-input 1\""},
                      BadCase{"trailtown-input 1\n0.02 1 2 -\n0.02 1\n",
                              "line 3: expected <deltaTime> <x> <y> <flags> [keys]"},
                      BadCase{"trailtown-input 1\nx 1 2 -\n", "line 2: bad frame time 'x'"},
                      BadCase{"trailtown-input 1\n-1 1 2 -\n", "line 2: bad frame time '-1'"},
                      BadCase{"trailtown-input 1\n0.02 nan 2 -\n", "line 2: bad pointer position"},
                      BadCase{"trailtown-input 1\n0.02 1 2 hz\n", "line 2: unknown pointer flag 'z'"},
                      BadCase{"trailtown-input 1\n0.02 1 2 h 5,x\n", "line 2: bad key code 'x'"},
                      BadCase{"trailtown-input 1\n0.02 1 2 h 5 6\n",
                              "line 2: unexpected text after the keys"}));

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    // A tap shorter than a frame: button 0 must read as down, up and held together, although one
    // of the three pointer flags is false.
    Input::SetFrame({0.02f, 5, 6, false, true, true, {static_cast<int>(KeyCode::C)}});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0));
    Input::Reset();
}

}  // namespace
