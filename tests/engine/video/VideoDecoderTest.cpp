// The FFmpeg decoder on real files: pictures in order with their times, rewinding, the packaged trailers,
// and every kind of bad file refused with a reason (or, for damage deep inside, an error or the end,
// never a crash or a hang).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"
#include "engine/video/ffmpeg/FfmpegVideoSource.h"
#include "tests/engine/video/ClipFiles.h"

namespace {

using engine::Image;
using engine::VideoDecoder;
using video_test::CentreColour;

// Checks the FFmpeg decoder against files whose content is known, as each picture is one flat
// colour that tells its number. A test writes a clip into its own temp folder, opens it through
// the source, then alternates DecodeNext, which advances and gives the time, with CopyFrame, which
// converts the current picture. Bad files are derived from a good clip or made from scratch, and
// must give no decoder and an error that starts with the path. Files damaged deeper may open, but
// then decoding has to finish within a bounded number of calls.
class VideoDecoderTest : public ::testing::Test {
protected:
    // Destroyed after the test body, when the decoders local to it have already been released.
    video_test::TempFolder dir_;
};

TEST_F(VideoDecoderTest, PicturesComeBackInOrderWithTheirTimesThenTheEnd) {
    std::string path = dir_.File("clip.mp4");
    // Width and height differ so that swapping them shows. Starting at colour 2 makes the palette
    // wrap: picture 5 has colour 7, picture 6 has colour (2 + 6) % 8 = 0 and picture 9 has colour
    // 1.
    video_test::WriteClip(path, {.width = 48, .height = 32, .framesPerSecond = 12, .frames = 10, .first = 2});
    std::string error;
    auto decoder = engine::FfmpegVideoSource().Open(path, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Width(), 48);
    EXPECT_EQ(decoder->Height(), 32);
    EXPECT_NEAR(decoder->FrameDuration(), 1.0 / 12, 1e-6);

    Image picture;
    for (int k = 0; k < 10; ++k) {
        // Starts at a time no picture has, so a decoder that never wrote it would fail even at
        // picture 0, whose time is 0.
        double t = -1;
        ASSERT_EQ(decoder->DecodeNext(&t, &error), VideoDecoder::Status::Frame)
            << "picture " << k << ": " << error;
        EXPECT_NEAR(t, k / 12.0, 1e-6) << "picture " << k;
        ASSERT_TRUE(decoder->CopyFrame(picture));
        ASSERT_EQ(picture.width, 48);
        ASSERT_EQ(picture.channels, 4);
        EXPECT_EQ(CentreColour(picture), (2 + k) % video_test::COLOUR_COUNT) << "picture " << k;
        EXPECT_EQ(picture.GetPixel(0, 0).a, 1.0f);
    }
    double t = 0;
    EXPECT_EQ(decoder->DecodeNext(&t, &error), VideoDecoder::Status::End);
    // A caller may ask again after the end, and must not get an error or a repeated picture.
    EXPECT_EQ(decoder->DecodeNext(&t, &error), VideoDecoder::Status::End) << "the end stays the end";
    EXPECT_EQ(decoder->FramesDecoded(), 10);
}

TEST_F(VideoDecoderTest, RewindStartsOverFromTheFirstPictureAtTimeZero) {
    std::string path = dir_.File("clip.mp4");
    video_test::WriteClip(path, {.frames = 6});
    std::string error;
    auto decoder = engine::FfmpegVideoSource().Open(path, &error);
    ASSERT_TRUE(decoder) << error;
    double t = 0;
    // Plays the clip out first, so the first rewind below starts from the end of the file. The
    // later rounds rewind from just after the second picture.
    while (decoder->DecodeNext(&t, &error) == VideoDecoder::Status::Frame) {
    }
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(decoder->Rewind(&error)) << error;
        ASSERT_EQ(decoder->DecodeNext(&t, &error), VideoDecoder::Status::Frame) << error;
        EXPECT_EQ(t, 0.0);
        Image picture;
        ASSERT_TRUE(decoder->CopyFrame(picture));
        EXPECT_EQ(CentreColour(picture), 0);
        // A second picture shows that decoding carries on from the rewound position, with times
        // counted from zero again.
        ASSERT_EQ(decoder->DecodeNext(&t, &error), VideoDecoder::Status::Frame) << error;
        EXPECT_NEAR(t, 1.0 / 12, 1e-6);
    }
}

// The trailers the cross-promotion list points at: short, small, and playable to the end.
TEST(PackagedTrailers, EachIsAShortSmallClipThatDecodesToTheEnd) {
    std::filesystem::path folder = std::filesystem::path(TRAILTOWN_CONTENT_DIR) / "video";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".mp4") continue;
        ++clips;
        std::string path = entry.path().string(), error;
        EXPECT_LT(entry.file_size(), 100u * 1024) << path;
        auto decoder = engine::FfmpegVideoSource().Open(path, &error);
        ASSERT_TRUE(decoder) << error;
        double t = 0, last = 0;
        int pictures = 0;
        VideoDecoder::Status status;
        while ((status = decoder->DecodeNext(&t, &error)) == VideoDecoder::Status::Frame) {
            ++pictures;
            // Keeps the time of the last real picture, since the call that reports the end need
            // not give one.
            last = t;
        }
        EXPECT_EQ(status, VideoDecoder::Status::End) << error;
        // Times mark the start of a picture, so the last one's own duration is added: 36 pictures
        // at 12 per second start last at 35/12 s and make 3 s.
        double length = last + decoder->FrameDuration();
        EXPECT_GE(length, 2.0) << path;
        EXPECT_LE(length, 4.0) << path;
        EXPECT_GT(pictures, 24) << path;
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GE(clips, 3);
}

// One case of the parameterized test below. The name becomes part of the test's name, so it may
// hold only letters and digits, and must be unique.
struct BadFile {
    const char* name;
    // Writes the file (from a good clip's bytes) and returns the path to open.
    std::string (*make)(const video_test::TempFolder& dir, const std::string& good);
    const char* reason;  // part of the error text
};

// Keeps the leading fraction of the good file, rounded down to whole bytes: 0.02 of 10,240 bytes
// is 204. The name is fixed, so each call in the same folder overwrites the previous cut.
std::string Truncated(const video_test::TempFolder& dir, const std::string& good, double keep) {
    std::string bytes = video_test::ReadBytes(good);
    std::string path = dir.File("truncated.mp4");
    video_test::WriteBytes(path, bytes.substr(0, static_cast<std::size_t>(bytes.size() * keep)));
    return path;
}

// The makers are plain function pointers, so these lambdas cannot capture; all they need comes in
// as the folder and the good clip's path.
const BadFile BAD_FILES[] = {
    {"Missing", [](const video_test::TempFolder& dir, const std::string&) { return dir.File("nowhere.mp4"); },
     "no such file"},
    {"Empty",
     [](const video_test::TempFolder& dir, const std::string&) {
         video_test::WriteBytes(dir.File("empty.mp4"), "");
         return dir.File("empty.mp4");
     },
     "not a video file"},
    {"Garbage",
     [](const video_test::TempFolder& dir, const std::string&) {
         // A fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(20000, '\0');
         for (char& c : bytes)
             c = static_cast<char>(random());
         video_test::WriteBytes(dir.File("garbage.mp4"), bytes);
         return dir.File("garbage.mp4");
     },
     "not a video file"},
    {"Text",
     [](const video_test::TempFolder& dir, const std::string&) {
         video_test::WriteBytes(dir.File("notes.mp4"), "{\"list\": []}\n");
         return dir.File("notes.mp4");
     },
     "not a video file"},
    {"HeaderOnly",
     [](const video_test::TempFolder& dir, const std::string& good) { return Truncated(dir, good, 0.02); },
     "not a video file"},
    {"TruncatedToAHalf",
     [](const video_test::TempFolder& dir, const std::string& good) { return Truncated(dir, good, 0.5); },
     ""},
    {"AFolder", [](const video_test::TempFolder& dir, const std::string&) { return dir.File(""); },
     "no such file"},
    {"ANetworkAddress",
     [](const video_test::TempFolder&, const std::string&) {
         // Expected to fail as a missing file does: the address must be treated as a local path.
         return std::string("http://127.0.0.1:9/a.mp4");
     },
     "no such file"},
    {"AnImage",
     [](const video_test::TempFolder& dir, const std::string&) {
         engine::Image image(16, 16, 4, 200);
         // A valid PNG under a video's name, so the content and not the extension has to decide.
         engine::WritePng(dir.File("picture.mp4"), image);
         return dir.File("picture.mp4");
     },
     "not a video file"},
};

class BadVideoFile : public VideoDecoderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadVideoFile, IsRefusedWithThePathAndAReason) {
    std::string good = dir_.File("good.mp4");
    video_test::WriteClip(good, {.frames = 24});
    std::string path = GetParam().make(dir_, good);
    std::string error;
    auto decoder = engine::FfmpegVideoSource().Open(path, &error);
    EXPECT_FALSE(decoder);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    // The separator takes two characters, so the reason itself must have at least seven.
    EXPECT_GT(error.size(), path.size() + 8) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, BadVideoFile, ::testing::ValuesIn(BAD_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the cut: the file is refused with a reason, or it opens and plays to an end or an error.
TEST_F(VideoDecoderTest, ATruncatedFileIsRefusedOrPlaysToItsEnd) {
    std::string good = dir_.File("good.mp4");
    video_test::WriteClip(good, {.frames = 24});
    int refused = 0;
    // Cuts at 1, 8, 15 and so on up to 99 percent, 15 files in all; at least 10 of them must be
    // refused below.
    for (int percent = 1; percent < 100; percent += 7) {
        std::string path = Truncated(dir_, good, percent / 100.0), error;
        auto decoder = engine::FfmpegVideoSource().Open(path, &error);
        if (!decoder) {
            ++refused;
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
            continue;
        }
        double t = 0;
        int calls = 0;
        // The cap of 100 turns a decoder that never ends into a failed check instead of a hang.
        // The whole clip has 24 pictures, so a cut one cannot give more.
        while (calls < 100 && decoder->DecodeNext(&t, &error) == VideoDecoder::Status::Frame)
            ++calls;
        EXPECT_LE(calls, 24) << percent << "%";
    }
    EXPECT_GE(refused, 10) << "a file cut anywhere before its index cannot be read";
}

// Damage inside the picture data, the container intact: whatever the decoder makes of it, it ends in
// an error or the end, and every picture it gives can be converted.
TEST_F(VideoDecoderTest, DamagedPictureDataEndsInAnErrorOrTheEndNeverAHang) {
    std::string good = dir_.File("good.mp4");
    video_test::WriteClip(good, {.width = 64, .height = 48, .frames = 36});
    std::string bytes = video_test::ReadBytes(good);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::string damaged = bytes;
        std::mt19937 random(seed);
        // The picture data sits between the small header and the index at the end.
        for (std::size_t i = damaged.size() / 10; i < damaged.size() * 6 / 10; ++i)
            if (random() % 3 == 0) damaged[i] = static_cast<char>(random());
        std::string path = dir_.File("damaged-" + std::to_string(seed) + ".mp4");
        video_test::WriteBytes(path, damaged);
        std::string error;
        auto decoder = engine::FfmpegVideoSource().Open(path, &error);
        if (!decoder) {
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
            continue;
        }
        VideoDecoder::Status status = VideoDecoder::Status::Frame;
        int calls = 0;
        // Starting below zero lets a first picture at time 0 pass the strict comparison.
        double t = 0, last = -1;
        for (; calls < 1000 && status == VideoDecoder::Status::Frame; ++calls) {
            status = decoder->DecodeNext(&t, &error);
            // Leaves before the count goes up, so calls holds the pictures received, and reaches
            // 1000 only if the decoder never stopped giving them.
            if (status != VideoDecoder::Status::Frame) break;
            EXPECT_GT(t, last) << "times never go backwards";
            last = t;
            Image picture;
            EXPECT_TRUE(decoder->CopyFrame(picture));
        }
        EXPECT_LT(calls, 1000) << "seed " << seed;
        if (status == VideoDecoder::Status::Error) {
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        }
    }
}

TEST_F(VideoDecoderTest, PicturesLargerThanTheLimitAreRefused) {
    std::string path = dir_.File("wide.mp4");
    // Only the width breaks the limit; the height is small and one picture is enough, as the
    // refusal has to come from Open.
    video_test::WriteClip(path, {.width = VideoDecoder::MAX_DIMENSION + 2, .height = 16, .frames = 1});
    std::string error;
    EXPECT_FALSE(engine::FfmpegVideoSource().Open(path, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

}  // namespace
