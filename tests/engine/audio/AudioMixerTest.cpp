/*
 * Checks what the mixer plays and which voice it uses for it. The first tests record the device's
 * output through DiskOutput and measure peaks or count bursts, since a handle alone cannot show
 * that sound came out. Those on the DummyMixer fixture need no output and look only at handles,
 * voices and clip lifetime. Throughout, a handle stands for one playing of a clip: it goes stale
 * when that sound ends or is stopped or replaced, even if its voice is used again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/DiskOutput.h"
#include "tests/engine/audio/TestFiles.h"

namespace {

using audio_test::DiskOutput;
using audio_test::LevelAfterChange;
using audio_test::ScopedEnv;
using audio_test::TempDir;
using engine::AudioClip;
using engine::VoiceHandle;

constexpr double TONE = 0.5;
// The 16-bit sample value of the tone's peak: 0.5 * 32767 = 16383.5, cut to 16383.
constexpr int TONE_PEAK = static_cast<int>(TONE * 32767);

TEST(AudioMixer, PlayingWritesTheClipAndStoppingSilencesIt) {
    TempDir dir;
    DiskOutput out;
    ASSERT_TRUE(out.Open());
    const auto tone = AudioClip::Load(dir.WriteTone("tone.wav", 5.0, TONE));
    ASSERT_NE(tone, nullptr);
    // Silence before the first Play shows that the level measured next comes from the clip.
    EXPECT_EQ(LevelAfterChange(out, 0.1), 0);

    const VoiceHandle voice = out.Mixer().Play(tone);
    ASSERT_TRUE(voice.Valid());
    EXPECT_TRUE(out.Mixer().IsPlaying(voice));
    EXPECT_NEAR(LevelAfterChange(out, 0.2), TONE_PEAK, TONE_PEAK * 0.02);

    out.Mixer().Stop(voice);
    EXPECT_FALSE(out.Mixer().IsPlaying(voice));
    EXPECT_EQ(LevelAfterChange(out, 0.3), 0);
}

TEST(AudioMixer, VoiceAndMasterVolumesMultiplyOnAPlayingVoice) {
    struct Case {
        float voice;
        float master;
        double gain;
    };
    // The gain is the product of both volumes: 0.5 and 0.5 give 0.25, a peak of 4095. The 1, 1 row
    // after the zeros shows that a muted voice keeps playing and can be heard again; in the last
    // row a master below zero must mean silence.
    const Case cases[] = {{1, 1, 1}, {0.5f, 1, 0.5}, {1, 0.5f, 0.5}, {0.5f, 0.5f, 0.25},
                          {1, 0, 0}, {0, 1, 0},      {1, 1, 1},      {2, -1, 0}};
    TempDir dir;
    DiskOutput out;
    ASSERT_TRUE(out.Open());
    const auto tone = AudioClip::Load(dir.WriteTone("tone.wav", 1.0, TONE));
    ASSERT_NE(tone, nullptr);
    // Looped, so that the one-second clip cannot run out while the cases are measured on the same
    // voice.
    const VoiceHandle voice = out.Mixer().Play(tone, 1.0f, true);
    ASSERT_TRUE(voice.Valid());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << c.voice << ", master " << c.master);
        out.Mixer().SetVolume(voice, c.voice);
        out.Mixer().SetMasterVolume(c.master);
        const int expected = static_cast<int>(TONE_PEAK * c.gain);
        EXPECT_NEAR(LevelAfterChange(out, 0.1), expected, TONE_PEAK * 0.02 + 2);
    }
}

TEST(AudioMixer, PlayingAgainOnTheSameVoiceRestartsIt) {
    TempDir dir;
    DiskOutput out;
    ASSERT_TRUE(out.Open());
    // A short burst followed by long silence: the voice still counts as playing after the sound is
    // over, and every restart adds one burst that can be counted.
    const auto burst = AudioClip::Load(dir.WriteBurst("burst.wav", 0.05, 3.0));
    ASSERT_NE(burst, nullptr);
    engine::AudioMixer& mixer = out.Mixer();

    const std::size_t start = out.Frames();
    const VoiceHandle first = mixer.Play(burst);
    ASSERT_TRUE(first.Valid());
    // Wait until the burst is over and well into the clip's silence, so a restart is audible.
    ASSERT_TRUE(out.WaitUntil(start + DiskOutput::LATENCY + out.Seconds(0.4)));
    ASSERT_EQ(out.Bursts(start, out.Frames(), 0.1), 1);
    ASSERT_TRUE(mixer.IsPlaying(first));

    // The last argument names the voice to restart. As it is still playing, the handle stays the
    // same and no second voice starts.
    const VoiceHandle again = mixer.Play(burst, 1.0f, false, first);
    EXPECT_EQ(again, first);
    EXPECT_EQ(mixer.PlayingCount(), 1);
    ASSERT_TRUE(out.WaitFor(0.15 + 0.4));
    // Counted from the same start as before, so the first burst is included.
    EXPECT_EQ(out.Bursts(start, out.Frames(), 0.1), 2);

    // A handle that no longer plays is only a hint: a fresh voice is used.
    mixer.Stop(first);
    const VoiceHandle fresh = mixer.Play(burst, 1.0f, false, first);
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    EXPECT_NE(fresh, first);
}

TEST(AudioMixer, LoopsPlayPastTheClipEndAndOneShotsStop) {
    TempDir dir;
    DiskOutput out;
    ASSERT_TRUE(out.Open());
    const auto shortTone = AudioClip::Load(dir.WriteTone("short.wav", 0.2, TONE));
    ASSERT_NE(shortTone, nullptr);
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        const std::size_t start = out.Frames();
        const VoiceHandle voice = out.Mixer().Play(shortTone, 1.0f, loop);
        ASSERT_TRUE(voice.Valid());
        // Three clip lengths on, past any latency.
        const std::size_t end = start + DiskOutput::LATENCY + out.Seconds(0.6);
        ASSERT_TRUE(out.WaitUntil(end));
        EXPECT_EQ(out.Mixer().IsPlaying(voice), loop);
        // The window is the last 0.1 s before end, starting 0.5 s after the latency allowance. The
        // 0.2 s clip is over by then unless it loops.
        const int tail = out.Peak(end - out.Seconds(0.1), end);
        if (loop) {
            EXPECT_NEAR(tail, TONE_PEAK, TONE_PEAK * 0.02);
        } else {
            EXPECT_EQ(tail, 0);
        }
        out.Mixer().Stop(voice);
    }
}

// Polls until the voice ends by itself, and gives false after 30 seconds so that a stuck voice
// fails the test instead of hanging it.
bool WaitUntilStopped(const engine::AudioMixer& mixer, VoiceHandle voice) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixer.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The driver member comes first, so the variable is set before SetUp opens the device. The mixer
// reference is taken while the device is still closed and stays good after Open.
class DummyMixer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.Open());
        // Long enough to outlast a test, while the blip ends within moments unless looped.
        longTone = AudioClip::Load(dir.WriteTone("long.wav", 30.0, 0.1));
        blip = AudioClip::Load(dir.WriteTone("blip.wav", 0.02, 0.1));
        ASSERT_NE(longTone, nullptr);
        ASSERT_NE(blip, nullptr);
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir;
    engine::AudioDevice device;
    engine::AudioMixer& mixer = device.Mixer();
    std::shared_ptr<AudioClip> longTone;
    std::shared_ptr<AudioClip> blip;
};

TEST_F(DummyMixer, AnEndedHandleNeverReachesTheNextSoundOnItsVoice) {
    const VoiceHandle old = mixer.Play(blip);
    ASSERT_TRUE(WaitUntilStopped(mixer, old));
    const VoiceHandle next = mixer.Play(longTone);
    // The new sound must land on the freed voice, or the checks below would prove nothing.
    ASSERT_EQ(next.voice, old.voice);

    EXPECT_FALSE(mixer.IsPlaying(old));
    mixer.Stop(old);
    // As a restart hint, the stale handle must not take over the voice that now plays another
    // sound.
    EXPECT_NE(mixer.Play(blip, 1.0f, false, old).voice, next.voice);
    EXPECT_TRUE(mixer.IsPlaying(next));
}

TEST_F(DummyMixer, WhenAllVoicesAreBusyTheOldestOneShotMakesWayButLoopsDoNot) {
    std::vector<VoiceHandle> shots;
    for (int i = 0; i < engine::AudioMixer::EFFECT_VOICES; ++i)
        shots.push_back(mixer.Play(longTone));
    for (const VoiceHandle& h : shots)
        ASSERT_TRUE(mixer.IsPlaying(h));
    // Music starts although the effect voices are full, and pushes none of them out.
    const VoiceHandle music = mixer.PlayMusic(longTone);
    EXPECT_TRUE(mixer.IsPlaying(music));

    const VoiceHandle extra = mixer.Play(blip);
    EXPECT_TRUE(mixer.IsPlaying(extra));
    // The first shot is the oldest, so its voice goes to the extra sound; the others play on.
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_EQ(extra.voice, shots[0].voice);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_TRUE(mixer.IsPlaying(shots[i]));
    EXPECT_TRUE(mixer.IsPlaying(music));

    mixer.StopAll();
    std::vector<VoiceHandle> loops;
    for (int i = 0; i < engine::AudioMixer::EFFECT_VOICES; ++i)
        loops.push_back(mixer.Play(blip, 1.0f, true));
    engine::Log::Capture log;
    // With loops on all effect voices there is none to take, so the sound is dropped with an
    // invalid handle and one warning.
    EXPECT_FALSE(mixer.Play(blip).Valid());
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
    for (const VoiceHandle& h : loops)
        EXPECT_TRUE(mixer.IsPlaying(h));
}

TEST_F(DummyMixer, MusicHasItsOwnVoiceAndKeepsGoingWhenAskedForAgain) {
    const VoiceHandle music = mixer.PlayMusic(longTone, 0.5f);
    ASSERT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(mixer.Music(), music);
    // Asking for the clip already playing keeps its handle, even at a new volume; a different
    // clip, as below, takes over the music voice under a new handle.
    EXPECT_EQ(mixer.PlayMusic(longTone, 0.8f), music);

    const VoiceHandle effect = mixer.Play(blip, 1.0f, true);
    EXPECT_NE(effect.voice, music.voice);

    const VoiceHandle other = mixer.PlayMusic(blip);
    EXPECT_NE(other, music);
    EXPECT_EQ(other.voice, music.voice);
    EXPECT_FALSE(mixer.IsPlaying(music));
    EXPECT_TRUE(mixer.IsPlaying(other));

    mixer.StopMusic();
    EXPECT_FALSE(mixer.IsPlaying(other));
    EXPECT_FALSE(mixer.Music().Valid());
    EXPECT_TRUE(mixer.IsPlaying(effect));
}

TEST_F(DummyMixer, AVoiceKeepsItsClipAliveUntilStopped) {
    std::weak_ptr<AudioClip> watch;
    VoiceHandle voice;
    {
        // The local pointer ends with this block, leaving the voice to keep the clip alive. At 30
        // seconds it cannot end by itself before Stop.
        const auto clip = AudioClip::Load(dir.WriteTone("temp.wav", 30.0, 0.1));
        watch = clip;
        voice = mixer.Play(clip);
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_FALSE(watch.expired());
    mixer.Stop(voice);
    // Stop must let go of the clip at once, with no device update in between.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
