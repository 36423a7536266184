// A music source on the disk driver: its volume changes reach the music voice while it plays, so the
// game can silence the music without stopping it and bring it back later.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/audio/DiskOutput.h"
#include "tests/engine/audio/TestFiles.h"

namespace {

using audio_test::DiskOutput;
using audio_test::LevelAfterChange;
using audio_test::TempDir;

constexpr double TONE = 0.5;
constexpr int TONE_PEAK = static_cast<int>(TONE * 32767);

TEST(AudioSource, MusicVolumeFollowsSetVolumeWhilePlaying) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("audio"));
    dir.WriteTone("audio/tone.wav", 5.0, TONE);
    const std::string savedRoot = engine::Content::Root();
    engine::Content::SetRoot(dir.File(""));
    DiskOutput out;
    ASSERT_TRUE(out.Open());
    engine::AudioListener::SetOutput(&out.Mixer());
    {
        engine::World world;
        auto* music = world.CreateObject("music")->AddComponent<engine::AudioSource>();
        music->music = true;
        music->loop = true;
        music->SetClip("tone.wav");
        music->Play();
        music->SetVolume(0.5f);
        EXPECT_NEAR(LevelAfterChange(out, 0.2), TONE_PEAK / 2, TONE_PEAK * 0.03);

        music->SetVolume(0);
        EXPECT_TRUE(music->IsPlaying()) << "silenced, not stopped";
        EXPECT_EQ(LevelAfterChange(out, 0.2), 0);

        // Asked to play again, the music goes on where it was and takes the new volume.
        music->Play();
        music->SetVolume(0.5f);
        EXPECT_NEAR(LevelAfterChange(out, 0.2), TONE_PEAK / 2, TONE_PEAK * 0.03);
    }
    engine::AudioListener::SetOutput(nullptr);
    engine::Content::SetRoot(savedRoot);
}

}  // namespace
