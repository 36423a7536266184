// The VideoPlayer in a running world: pictures reach the RawImage as the clock passes, loop, stop
// and start again, and a bad clip is an error line and an event, not a crash. The clips come from the
// installed source: FFmpeg as in the program, none, or one whose pictures are late.
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSource.h"
#include "tests/engine/video/ClipFiles.h"

namespace {

using engine::VideoClip;
using engine::VideoPlayer;
using video_test::CentreColour;

// Pictures decoded elsewhere, as a browser's video element does: none is ready for the first `waits`
// requests, then eight of 1/8 s, picture k in COLOURS[k].
class LateDecoder final : public engine::VideoDecoder {
public:
    explicit LateDecoder(int waits) : waits_(waits) {}
    int Width() const override { return 8; }
    int Height() const override { return 8; }
    double FrameDuration() const override { return 0.125; }
    // Each call during the wait uses up one of the waits and leaves the time untouched. After that
    // current_ is one behind next_: the first picture is 0 at 0 s, the eighth is 7 at 0.875 s, and
    // further calls report the end.
    Status DecodeNext(double* seconds, std::string*) override {
        if (waits_ > 0) {
            --waits_;
            return Status::Pending;
        }
        if (next_ == video_test::COLOUR_COUNT) return Status::End;
        current_ = next_++;
        *seconds = current_ * FrameDuration();
        return Status::Frame;
    }
    bool CopyFrame(engine::Image& out) const override {
        // Still -1 until the first picture has been decoded, so there is nothing to copy.
        if (current_ < 0) return false;
        out = engine::Image(Width(), Height());
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                out.SetPixel(x, y, video_test::COLOURS[current_]);
        return true;
    }
    // The waits are not restored, so after a loop the pictures come without delay. CopyFrame keeps
    // giving the old picture until the next DecodeNext.
    bool Rewind(std::string*) override {
        next_ = 0;
        return true;
    }
    std::int64_t FramesDecoded() const override { return next_; }

private:
    int waits_;
    int next_ = 0;
    int current_ = -1;
};

class LateSource final : public engine::VideoSource {
public:
    explicit LateSource(int waits) : waits_(waits) {}
    // Accepts any path, and each decoder starts with the full number of waits.
    std::unique_ptr<engine::VideoDecoder> Open(const std::string&, std::string*) override {
        return std::make_unique<LateDecoder>(waits_);
    }

private:
    int waits_;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    // The scene is begun before the object is created, as Create is not told which world to use.
    // RawImage and player share one object, which is how the player finds where to show its
    // pictures.
    void SetUp() override {
        world_.BeginEmptyScene("Video");
        clip_ = dir_.File("clip.mp4");
        // One second, eight pictures of eight different colours: the colour on screen tells the picture.
        video_test::WriteClip(clip_, {.framesPerSecond = 8, .frames = 8});
        engine::GameObject* go = engine::GameObject::Create("Screen");
        image_ = go->AddComponent<engine::ui::RawImage>();
        player_ = go->AddComponent<VideoPlayer>();
        player_->clip = VideoClip::FromFile(clip_);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.3 s is 18 frames, 1.04 s is 62 and 0.26 s is
        // 16.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            world_.Step(1.0f / 60);
    }
    // -2 means no texture yet, kept apart from the -1 that CentreColour gives for an unknown
    // colour.
    int Shown() const { return image_->texture ? CentreColour(image_->texture->GetImage()) : -2; }

    // Members are destroyed from the last to the first, so the world and its players go while the
    // log capture, the clip's folder and the installed source still exist. Keep world_ below them.
    video_test::FfmpegInstalled ffmpeg_;
    video_test::TempFolder dir_;
    engine::Log::Capture log_;
    engine::World world_;
    std::string clip_;
    engine::ui::RawImage* image_ = nullptr;
    VideoPlayer* player_ = nullptr;
};

TEST_F(VideoPlayerTest, PlayShowsTheFirstPictureAtOnceAndThenTheOnesTheClockHasReached) {
    player_->Play();
    ASSERT_TRUE(image_->texture) << "the RawImage found on the player's object shows the video";
    EXPECT_EQ(image_->texture, player_->GetTexture());
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(image_->texture->Settings().mipmaps);
    // A picture lasts 0.125 s, so 0.3 s falls in picture 2 (0.3 / 0.125 = 2.4) and 0.8 s in
    // picture 6 (6.4). Times between two picture changes keep rounding from deciding the result.
    Run(0.3);
    EXPECT_EQ(Shown(), 2);
    Run(0.5);
    EXPECT_EQ(Shown(), 6);
    EXPECT_TRUE(player_->IsPlaying());
}

TEST_F(VideoPlayerTest, LoopsBackToTheFirstPictureAndKeepsCountingTime) {
    player_->Play();
    Run(1.04);  // just past the clip's length, one second
    EXPECT_EQ(Shown(), 0);
    Run(0.26);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(player_->IsPlaying());
    EXPECT_NEAR(player_->PlaybackTime(), 1.3, 0.02);
    // Eight pictures of the first round and at least 0, 1 and 2 of the second.
    EXPECT_GE(player_->PicturesShown(), 11);
}

TEST_F(VideoPlayerTest, WithoutLoopingItStopsOnTheLastPicture) {
    player_->isLooping = false;
    player_->Play();
    Run(1.5);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(Shown(), 7);
}

TEST_F(VideoPlayerTest, StopHoldsThePictureAndPlayStartsTheClipOver) {
    player_->Play();
    Run(0.5);
    player_->Stop();
    // The version catches a new upload even if the colour happened to be the same. The picture is
    // recorded, not assumed, because 0.5 s lies exactly on the change from picture 3 to 4.
    auto version = image_->texture->Version();
    int shown = Shown();
    Run(0.5);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(image_->texture->Version(), version) << "nothing is decoded while stopped";
    EXPECT_EQ(Shown(), shown);
    player_->Play();
    EXPECT_EQ(Shown(), 0) << "from the start";
    Run(0.3);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(VideoPlayerTest, PlayingTheClipThatIsPlayingChangesNothing) {
    player_->Play();
    // 32 frames, about 0.533 s, is inside picture 4; a restart by the second Play would show 0.
    Run(0.54);
    player_->Play();
    EXPECT_EQ(Shown(), 4);
    // The path is the same, so it is the clip object and not the file name that makes Play start
    // over.
    player_->clip = VideoClip::FromFile(clip_);  // another clip object: a new start
    player_->Play();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlayerTest, ALongHitchDoesNotMakeTheVideoRace) {
    player_->Play();
    // One step of ten seconds may move the clock by a quarter of a second at most. The 1 in the
    // picture limit is the one Play itself shows.
    world_.Step(10.0f);
    EXPECT_LE(player_->PlaybackTime(), 0.25 + 1e-6);
    EXPECT_LE(player_->PicturesShown(), 1 + VideoPlayer::MAX_PICTURES_PER_UPDATE);
}

TEST_F(VideoPlayerTest, AClipThatCannotBePlayedIsAnErrorLineAndAnEvent) {
    std::string bad = dir_.File("bad.mp4");
    video_test::WriteBytes(bad, video_test::ReadBytes(clip_).substr(0, 500));
    std::string reported;
    player_->errorReceived.Add([&](const std::string& why) { reported = why; });
    player_->clip = VideoClip::FromFile(bad);
    player_->Play();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_FALSE(image_->texture);
    EXPECT_EQ(reported.rfind(bad + ": ", 0), 0u) << reported;
    EXPECT_TRUE(log_.Contains("VideoPlayer: " + reported));
    // Later updates must not bring a failed player back to life.
    Run(0.2);
    EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(VideoPlayerTest, WithoutAVideoSourceAClipIsAnErrorLineAndAnEvent) {
    // Replaces what ffmpeg_ installed; its destructor still puts back the source from before the
    // test.
    engine::InstallVideoSource(nullptr);
    std::string reported;
    player_->errorReceived.Add([&](const std::string& why) { reported = why; });
    player_->Play();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_FALSE(image_->texture);
    EXPECT_EQ(reported, clip_ + ": no video source installed");
    EXPECT_TRUE(log_.Contains("VideoPlayer: " + reported));
}

TEST_F(VideoPlayerTest, PicturesThatAreLateShowWhenTheyComeAndTheClockWaitsForThem) {
    // If Play and each frame ask once, 31 requests are gone after 30 frames and all are pending.
    // The tenth frame after that makes the 41st request, which brings picture 0.
    engine::InstallVideoSource(std::make_shared<LateSource>(40));
    player_->Play();
    EXPECT_TRUE(player_->IsPlaying());
    EXPECT_FALSE(image_->texture);
    Run(0.5);
    EXPECT_TRUE(player_->IsPlaying()) << "a late picture is not an error";
    EXPECT_FALSE(image_->texture);
    EXPECT_EQ(player_->PlaybackTime(), 0) << "no picture yet: the clock waits";
    Run(10.0 / 60);
    EXPECT_EQ(Shown(), 0) << "the first picture as soon as it comes, not the ones the wait passed";
    // The clock starts with the first picture, so 0.3 s later it is picture 2, as for a clip that
    // was never late.
    Run(0.3);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(log_.Messages(engine::LogType::Error).empty());
}

TEST_F(VideoPlayerTest, PlayWithoutAClipIsAnError) {
    player_->clip.reset();
    player_->Play();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(log_.Contains("VideoPlayer: no clip to play on 'Screen'"));
}

}  // namespace
