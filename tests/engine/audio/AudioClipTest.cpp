/*
 * Checks that WAV files become clips of the right length, that unusable files are reported once
 * and yield null, and that the cache shares what it has loaded. The tests write small files into a
 * temporary folder, load them by path and, where it could matter, repeat the load with the device
 * closed and open. Most use SDL's dummy driver, as only the clip object matters; the one that must
 * hear a clip records the output instead. The last test goes through the game's own sound files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/DiskOutput.h"
#include "tests/engine/audio/TestFiles.h"
#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

namespace {

using audio_test::ScopedEnv;
using audio_test::TempDir;

TEST(AudioClip, LengthComesFromTheFileWithOrWithoutADevice) {
    struct Case {
        int rate;
        int channels;
        double seconds;
    };
    // Length is frames divided by rate, whatever the channel count: 8000 Hz for 0.01 s is 80
    // frames, in stereo too. Counting samples instead would double the stereo lengths.
    const Case cases[] = {{44100, 1, 1.0}, {22050, 2, 0.5}, {48000, 1, 0.25}, {8000, 2, 0.01}};
    TempDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (bool deviceOpen : {false, true}) {
        engine::AudioDevice device;
        if (deviceOpen) {
            ASSERT_TRUE(device.Open());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.rate << " Hz, " << c.channels << " ch, device " << deviceOpen);
            const std::string path =
                dir.WriteTone("t" + std::to_string(c.rate) + ".wav", c.seconds, 0.3, c.rate, c.channels);
            const auto clip = engine::AudioClip::Load(path);
            ASSERT_NE(clip, nullptr);
            EXPECT_NEAR(clip->Length(), c.seconds, 1e-6);
            EXPECT_EQ(clip->Path(), path);
        }
    }
}

// Encodes dataBytes / 2 samples of two bytes each (400 gives 200), then overwrites the
// little-endian format tag at bytes 20 and 21 and the low byte of the channel count at 22. The
// high channel byte stays as encoded, so channels must be below 256.
std::vector<std::uint8_t> Header(std::uint16_t format, std::uint16_t channels, std::uint32_t dataBytes) {
    std::vector<std::uint8_t> wav = soundgen::EncodeWav(std::vector<double>(dataBytes / 2, 0.1));
    wav[20] = static_cast<std::uint8_t>(format);
    wav[21] = static_cast<std::uint8_t>(format >> 8);
    wav[22] = static_cast<std::uint8_t>(channels);
    return wav;
}

TEST(AudioClip, BrokenFilesGiveOneErrorAndNoClip) {
    TempDir dir;
    const std::vector<std::uint8_t> valid = soundgen::EncodeWav(std::vector<double>(4410, 0.2));
    struct Case {
        const char* name;
        std::string path;
    };
    // The path exists but is a directory, so a check for existence alone would let it through.
    std::filesystem::create_directories(dir.File("folder.wav"));
    const Case cases[] = {
        {"missing", dir.File("missing.wav")},
        {"folder", dir.File("folder.wav")},
        {"empty", dir.Write("empty.wav", {})},
        {"text", dir.Write("text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v', '\n'})},
        {"cut inside the header",
         dir.Write("cut.wav", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 30))},
        {"no samples", dir.Write("silent.wav", soundgen::EncodeWav({}))},
        {"unknown encoding", dir.Write("mp3.wav", Header(0x55, 1, 400))},
        {"zero channels", dir.Write("nochannels.wav", Header(1, 0, 400))},
    };
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (bool deviceOpen : {false, true}) {
        engine::AudioDevice device;
        if (deviceOpen) {
            ASSERT_TRUE(device.Open());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", device " << deviceOpen);
            // A new capture for each case, so the single expected error belongs to this load.
            engine::Log::Capture log;
            EXPECT_EQ(engine::AudioClip::Load(c.path), nullptr);
            const auto errors = log.Messages(engine::LogType::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
            // The null result of a failed load may go straight to Play, which answers with an
            // invalid handle whether the device is open or closed.
            EXPECT_FALSE(device.Mixer().Play(nullptr).Valid());
        }
    }
}

TEST(AudioClipCache, LoadsEachPathOnceAndRemembersFailures) {
    TempDir dir;
    const std::string path = dir.WriteTone("a.wav", 0.1, 0.3);
    engine::AudioClipCache cache;
    const auto clip = cache.Get(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(cache.Get(path), clip);
    // Another spelling of the same path must find the same entry, not load a second copy.
    EXPECT_EQ(cache.Get(dir.File("./a.wav")), clip);
    EXPECT_NE(cache.Get(dir.WriteTone("b.wav", 0.1, 0.3)), clip);

    engine::Log::Capture log;
    EXPECT_EQ(cache.Get(dir.File("gone.wav")), nullptr);
    EXPECT_EQ(cache.Get(dir.File("gone.wav")), nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    // The entries are a.wav, b.wav and the failed gone.wav: a failure takes an entry too, which is
    // why the second request logged nothing.
    EXPECT_EQ(cache.Size(), 3u);

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    // The test still holds the old clip, so its address cannot be reused and a different pointer
    // proves a new load.
    EXPECT_NE(cache.Get(path), clip);
}

TEST(AudioClip, LoadedBeforeTheDeviceOpensStillPlays) {
    TempDir dir;
    const auto clip = engine::AudioClip::Load(dir.WriteTone("early.wav", 0.5, 0.5));
    ASSERT_NE(clip, nullptr);
    audio_test::DiskOutput out;
    ASSERT_TRUE(out.Open());
    // Taken before Play, so the measured range covers the whole start of the sound. A tone at 0.5
    // peaks near 16383, well above the 10000 asked for.
    const std::size_t start = out.Frames();
    EXPECT_TRUE(out.Mixer().IsPlaying(out.Mixer().Play(clip)));
    ASSERT_TRUE(out.WaitUntil(start + out.Seconds(0.4)));
    EXPECT_GT(out.Peak(start, out.Frames()), 10000);
}

// The file names come from the sound generator's recipes, so a recipe without a loadable file in
// the content folder fails here.
TEST(AudioClip, EveryGameClipLoads) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::AudioDevice device;
    ASSERT_TRUE(device.Open());
    for (const soundgen::Recipe& recipe : soundgen::Recipes()) {
        const std::string path = std::string(TRAILTOWN_AUDIO_CONTENT) + "/" + recipe.name + ".wav";
        SCOPED_TRACE(path);
        const auto clip = engine::AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.05);
        EXPECT_LT(clip->Length(), 30.0);
    }
}

}  // namespace
