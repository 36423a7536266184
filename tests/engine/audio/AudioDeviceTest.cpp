#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadingMode.h"
#include "tests/engine/audio/TestFiles.h"

namespace {

using audio_test::ScopedEnv;
using audio_test::TempDir;

// Frames as the game runs them, until a background opening has been taken over. The bound only stops
// a stalled opening from hanging the test; it is far beyond any real slowness.
bool UpdateUntilOpened(engine::AudioDevice& device) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (device.IsOpening() && std::chrono::steady_clock::now() < giveUp) {
        device.Update();
        std::this_thread::yield();
    }
    return !device.IsOpening();
}

const auto BOTH_MODES = testing::Values(engine::ThreadingMode::Threaded, engine::ThreadingMode::Polled);

std::string ModeName(const testing::TestParamInfo<engine::ThreadingMode>& info) {
    return std::string(engine::ThreadingModeName(info.param));
}

struct DriverCase {
    const char* name;
    const char* environment;  // SDL_AUDIODRIVER
    bool headless;
    const char* expectedDriver;
    bool expectWarning;
    bool expectOutput;
    bool background = false;
};

// Every case threaded and polled: only where the background opening runs differs.
class DriverChoice : public testing::TestWithParam<std::tuple<DriverCase, engine::ThreadingMode>> {};

TEST_P(DriverChoice, OpensTheExpectedDriver) {
    const DriverCase& c = std::get<0>(GetParam());
    TempDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", c.environment);
    ScopedEnv file("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str());
    engine::Log::Capture log;
    engine::AudioDevice device;
    engine::AudioDeviceOptions options;
    options.headless = c.headless;
    options.openInBackground = c.background;
    options.threading = std::get<1>(GetParam());

    ASSERT_TRUE(device.Open(options));
    if (c.background) {
        ASSERT_TRUE(UpdateUntilOpened(device));
    }
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.Driver(), c.expectedDriver);
    EXPECT_EQ(device.HasOutput(), c.expectOutput);
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), c.expectWarning ? 1u : 0u);
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    EXPECT_GT(device.Frequency(), 0);
    EXPECT_GT(device.Channels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, DriverChoice,
    testing::Combine(
        testing::Values(
            DriverCase{"HeadlessOverridesTheEnvironment", "disk", true, "dummy", false, false},
            DriverCase{"UnknownDriverFallsBackToDummy", "no_such_driver", false, "dummy", true, false},
            DriverCase{"DiskDriverCountsAsOutput", "disk", false, "disk", false, true},
            DriverCase{"DummyOnRequest", "dummy", false, "dummy", false, false},
            DriverCase{"InTheBackground", "disk", false, "disk", false, true, true},
            DriverCase{"InTheBackgroundFallsBackToDummy", "no_such_driver", false, "dummy", true, false,
                       true},
            DriverCase{"HeadlessIgnoresTheBackground", "disk", true, "dummy", false, false, true}),
        BOTH_MODES),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(engine::ThreadingModeName(std::get<1>(info.param)));
    });

TEST(AudioDevice, NonsenseOptionsAreReplacedWithDefaults) {
    struct Case {
        int frequency;
        int bufferFrames;
        int expectedFrequency;
        size_t warnings;
    };
    const Case cases[] = {{0, 1024, 44100, 1},
                          {-1, 1024, 44100, 1},
                          {1, 1, 44100, 2},
                          {48000, 0, 48000, 1},
                          {22050, 512, 22050, 0}};
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.bufferFrames << " frames");
        engine::Log::Capture log;
        engine::AudioDevice device;
        ASSERT_TRUE(device.Open({.frequency = c.frequency, .bufferFrames = c.bufferFrames}));
        EXPECT_EQ(device.Frequency(), c.expectedFrequency);
        EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), c.warnings);
    }
}

TEST(AudioDevice, OnlyOneOpensAtATimeAndClosingFreesTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::AudioDevice second;
    {
        engine::AudioDevice first;
        ASSERT_TRUE(first.Open());
        engine::Log::Capture log;
        EXPECT_FALSE(second.Open());
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    }
    EXPECT_TRUE(second.Open());
    second.Close();
    second.Close();
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.Driver(), "");
    EXPECT_TRUE(second.Open());
}

TEST(AudioDevice, MixerDoesNothingWhileClosedAndForgetsVoicesOnClose) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    const auto clip = engine::AudioClip::Load(dir.WriteTone("tone.wav", 2.0, 0.5));
    ASSERT_NE(clip, nullptr);
    engine::AudioDevice device;
    engine::AudioMixer& mixer = device.Mixer();

    EXPECT_FALSE(mixer.Play(clip).Valid());
    EXPECT_FALSE(mixer.PlayMusic(clip).Valid());
    EXPECT_EQ(mixer.PlayingCount(), 0);
    mixer.SetMasterVolume(0.25f);

    ASSERT_TRUE(device.Open());
    const engine::VoiceHandle handle = mixer.Play(clip, 1.0f, true);
    ASSERT_TRUE(mixer.IsPlaying(handle));
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.25f);
    device.Close();

    EXPECT_FALSE(mixer.IsPlaying(handle));
    mixer.Stop(handle);
    mixer.SetVolume(handle, 0.5f);
    mixer.StopAll();
    EXPECT_EQ(mixer.PlayingCount(), 0);

    ASSERT_TRUE(device.Open());
    EXPECT_FALSE(mixer.IsPlaying(handle));
    EXPECT_TRUE(mixer.IsPlaying(mixer.Play(clip)));
}

// A device set to open on the first sound loads and opens nothing until a clip is played, then opens as
// Open would have, with the master volume set meanwhile; music and effects both count as a first sound.
TEST(AudioDevice, OpeningOnTheFirstSoundWaitsForAClipToPlay) {
    using Trigger = engine::VoiceHandle (*)(engine::AudioMixer&, const std::shared_ptr<engine::AudioClip>&);
    const std::pair<const char*, Trigger> triggers[] = {
        {"effect",
         [](engine::AudioMixer& m, const std::shared_ptr<engine::AudioClip>& c) { return m.Play(c); }},
        {"music",
         [](engine::AudioMixer& m, const std::shared_ptr<engine::AudioClip>& c) { return m.PlayMusic(c); }},
    };
    TempDir dir;
    const auto clip = engine::AudioClip::Load(dir.WriteTone("tone.wav", 2.0, 0.5));
    ASSERT_NE(clip, nullptr);
    for (const auto& [what, trigger] : triggers) {
        SCOPED_TRACE(what);
        engine::Log::Capture log;
        engine::AudioDevice device;
        engine::AudioMixer& mixer = device.Mixer();
        ASSERT_TRUE(device.Open({.headless = true, .openOnFirstSound = true}));
        EXPECT_FALSE(device.IsOpen());
        EXPECT_TRUE(device.IsWaitingForFirstSound());
        mixer.SetMasterVolume(0.25f);
        EXPECT_FALSE(mixer.Play(nullptr).Valid());
        EXPECT_FALSE(mixer.PlayMusic(nullptr).Valid());
        EXPECT_TRUE(device.IsWaitingForFirstSound()) << "no clip, no sound: nothing to open for";
        EXPECT_TRUE(log.Messages(engine::LogType::Log).empty());

        const engine::VoiceHandle handle = trigger(mixer, clip);
        EXPECT_TRUE(device.IsOpen());
        EXPECT_FALSE(device.IsWaitingForFirstSound());
        EXPECT_EQ(device.Driver(), "dummy");
        EXPECT_TRUE(mixer.IsPlaying(handle));
        EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.25f);
        EXPECT_EQ(log.Messages(engine::LogType::Log).size(), 1u);
        EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    }
}

TEST(AudioDevice, AWaitingDeviceClosedOrBlockedNeverOpensLater) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    const auto clip = engine::AudioClip::Load(dir.WriteTone("tone.wav", 1.0, 0.5));
    ASSERT_NE(clip, nullptr);
    {
        engine::AudioDevice waiting;
        ASSERT_TRUE(waiting.Open({.openOnFirstSound = true}));
        waiting.Close();
        EXPECT_FALSE(waiting.IsWaitingForFirstSound());
        EXPECT_FALSE(waiting.Mixer().Play(clip).Valid());
        EXPECT_FALSE(waiting.IsOpen());
        // Waiting held nothing: another device opens meanwhile.
        engine::AudioDevice other;
        EXPECT_TRUE(other.Open());
    }
    // Another device open when the first sound comes: one error, no retry on every later sound.
    engine::AudioDevice open;
    engine::AudioDevice waiting;
    ASSERT_TRUE(open.Open());
    ASSERT_TRUE(waiting.Open({.openOnFirstSound = true}));
    engine::Log::Capture log;
    EXPECT_FALSE(waiting.Mixer().Play(clip).Valid());
    EXPECT_FALSE(waiting.Mixer().Play(clip).Valid());
    EXPECT_FALSE(waiting.IsOpen());
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
}

// Holds the background opening up until the test lets it go (or a stall bound passes, so that an
// opening on the caller's thread fails the test instead of hanging it).
class HeldOpening {
public:
    HeldOpening() {
        engine::AudioDevice::SetBeforeBackgroundOpenForTests([this] {
            entered = true;
            released.wait_for(std::chrono::seconds(10));
            left = true;
        });
    }
    ~HeldOpening() {
        Release();
        engine::AudioDevice::SetBeforeBackgroundOpenForTests(nullptr);
    }
    void Release() {
        if (!releasedYet) release.set_value();
        releasedYet = true;
    }
    std::atomic<bool> entered{false}, left{false};

private:
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool releasedYet = false;
};

// A device that takes its time to open holds up no frame; the sounds asked for meanwhile are dropped,
// not played once it opens; the first one after that plays.
TEST(AudioDevice, ASlowBackgroundOpeningHoldsUpNoFrameAndDropsEarlySounds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    const auto clip = engine::AudioClip::Load(dir.WriteTone("tone.wav", 2.0, 0.5));
    ASSERT_NE(clip, nullptr);
    HeldOpening held;
    engine::AudioDevice device;
    engine::AudioMixer& mixer = device.Mixer();

    ASSERT_TRUE(device.Open({.openInBackground = true, .threading = engine::ThreadingMode::Threaded}));
    EXPECT_FALSE(held.left) << "Open waited for the device";
    for (int frame = 0; frame < 5; ++frame) {
        device.Update();
        EXPECT_TRUE(device.IsOpening());
        EXPECT_FALSE(device.IsOpen());
        EXPECT_FALSE(mixer.Play(clip).Valid());
        EXPECT_FALSE(mixer.PlayMusic(clip).Valid());
    }
    EXPECT_FALSE(held.left) << "a frame waited for the device";

    held.Release();
    ASSERT_TRUE(UpdateUntilOpened(device));
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(mixer.PlayingCount(), 0) << "a sound asked for before the device opened played later";
    EXPECT_TRUE(mixer.IsPlaying(mixer.Play(clip)));
}

class BackgroundOpening : public testing::TestWithParam<engine::ThreadingMode> {};

// Threaded, the opening runs on a thread of its own from Open on; polled, no thread: the first Update runs
// it on the caller's thread. Either way Open itself opens nothing, and frames take the device over.
TEST_P(BackgroundOpening, RunsOnItsOwnThreadOrInTheFirstUpdateWhenPolled) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::atomic<bool> entered{false};
    std::thread::id openedOn;
    engine::AudioDevice::SetBeforeBackgroundOpenForTests([&] {
        openedOn = std::this_thread::get_id();
        entered = true;
    });
    {
        engine::AudioDevice device;
        ASSERT_TRUE(device.Open({.openInBackground = true, .threading = GetParam()}));
        EXPECT_TRUE(device.IsOpening());
        EXPECT_FALSE(device.IsOpen());
        if (GetParam() == engine::ThreadingMode::Polled) {
            EXPECT_FALSE(entered) << "polled, Open started the opening";
            device.Update();
            EXPECT_TRUE(entered);
            EXPECT_TRUE(device.IsOpen()) << "polled, the first frame takes the device over";
        }
        ASSERT_TRUE(UpdateUntilOpened(device));
        EXPECT_TRUE(device.IsOpen());
        EXPECT_EQ(openedOn == std::this_thread::get_id(), GetParam() == engine::ThreadingMode::Polled);
    }
    engine::AudioDevice::SetBeforeBackgroundOpenForTests(nullptr);
}

// Closed before a frame took the opening over: the close waits for a thread and shuts what it opened,
// so the next device opens.
TEST_P(BackgroundOpening, ClosingBeforeAFrameTookItOverLeavesNothingOpen) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    struct Case {
        const char* name;
        bool released;  // the opening has been let go (it may have finished) before the close
    };
    for (const Case& c : {Case{"finished", true}, Case{"still held", false}}) {
        SCOPED_TRACE(c.name);
        {
            HeldOpening held;
            engine::AudioDevice device;
            ASSERT_TRUE(device.Open({.openInBackground = true, .threading = GetParam()}));
            if (c.released) held.Release();
            // Let go from another thread once held, so that the close may begin while it is (polled,
            // nothing holds it: no frame has run).
            std::atomic<bool> closed{false};
            std::thread releaser([&] {
                while (!held.entered && !closed)
                    std::this_thread::yield();
                held.Release();
            });
            device.Close();
            closed = true;
            releaser.join();
            EXPECT_FALSE(device.IsOpening());
            EXPECT_FALSE(device.IsOpen());
            device.Update();
            EXPECT_FALSE(device.IsOpen());
        }
        engine::AudioDevice next;
        EXPECT_TRUE(next.Open());
        EXPECT_EQ(next.Driver(), "dummy");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BackgroundOpening, BOTH_MODES, ModeName);

}  // namespace
