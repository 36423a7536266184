// The sound manager of the real GamePlay scene: which source each call plays, the player's sound
// gate, and when the footsteps end.
#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"

using namespace gametest;
using engine::AudioSource;
using trailtown::Crowd;
using trailtown::Sound_Manager;
using trailtown::State;

namespace {

// Checks when the scene's Sound_Manager plays and silences its sources. Each GatedCase ties a
// method to the source and clip it should play, through member pointers, so that one test body
// serves every row, first with the gate shut and then with it open. The footsteps tests play real
// levels to see the walking sound end when the last crowd parks or the level fails, and call
// Sound_Stop to see the win and fail jingles end.
struct GatedCase {
    const char* name;
    void (Sound_Manager::*call)();
    engine::Ref<AudioSource> Sound_Manager::*source;
    const char* clip;
};

class SoundTest : public GameTest, public ::testing::WithParamInterface<GatedCase> {};

TEST_P(SoundTest, PlaysItsOwnClipOnlyWhileTheSoundGateIsOpen) {
    StartLevel(0);
    Sound_Manager& sound = *Sound_Manager::instance;
    AudioSource* source = (sound.*GetParam().source).Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, GetParam().clip);

    // The stored flag is inverted: 1 shuts the gate and 0 opens it. The shut case has to come
    // first, because a source already started by the open case would still be playing when silence
    // is checked.
    engine::PlayerPrefs::SetInt("SoundOnOff", 1);
    (sound.*GetParam().call)();
    EXPECT_FALSE(source->IsPlaying()) << "the gate is shut";

    engine::PlayerPrefs::SetInt("SoundOnOff", 0);
    (sound.*GetParam().call)();
    EXPECT_TRUE(source->IsPlaying());
    // Catches a method that starts a neighbour's source as well as its own. It also means that
    // nothing else in the scene may be playing at this point.
    for (auto* other : engine::FindObjectsOfType<AudioSource>())
        if (other != source) {
            EXPECT_FALSE(other->IsPlaying()) << other->gameObject->name;
        }
}

// The name of each row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, SoundTest,
    ::testing::Values(
        GatedCase{"Click", &Sound_Manager::BT_CLICK_Sound, &Sound_Manager::BTN_Sound, "click.wav"},
        GatedCase{"Win", &Sound_Manager::Win_Dialog_Sound, &Sound_Manager::Win_Dialog, "win.wav"},
        GatedCase{"Fail", &Sound_Manager::Fail_Dialog_Sound, &Sound_Manager::Fail_dialog, "fail.wav"},
        GatedCase{"Walk", &Sound_Manager::Walk_Sound, &Sound_Manager::Walking, "footsteps.wav"},
        GatedCase{"Paint", &Sound_Manager::Color_Fill_Sound, &Sound_Manager::ColorBTN, "paint.wav"},
        GatedCase{"Horn", &Sound_Manager::Horn_Sound, &Sound_Manager::Horn, "horn.wav"},
        GatedCase{"Drive", &Sound_Manager::Car_Move_Sound, &Sound_Manager::Car_Move, "engine.wav"},
        GatedCase{"Bridge", &Sound_Manager::Bridge_Create_Sound, &Sound_Manager::BridgeCreate, "bridge.wav"},
        GatedCase{"Blast", &Sound_Manager::Blast_Sound, &Sound_Manager::BombBlast, "blast.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

class FootstepsTest : public GameTest {};

// Here crowds[0] is the blue crowd with the long detour and crowds[1] the one with the short
// trail. The test needs them to park at different times, or there would be no moment to check in
// between.
TEST_F(FootstepsTest, KeepGoingUntilTheLastCrowdParks) {
    StartLevel(1);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 2u);
    // A walk lasts as long as its points: the blue trail's detour along the cross road makes it park last.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 0), At(-0.5f, 0), At(-3.5f, 0), At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 7.8f)});
    AudioSource& steps = *Sound_Manager::instance->Walking;
    ASSERT_TRUE(steps.IsPlaying());
    // Both loops share this count, so together they run at most 1500 frames. A crowd that never
    // parks then fails an assertion instead of hanging the test.
    int frames = 0;
    while (frames < 1500 && crowds[1]->currentState != State::OnEnd) {
        Idle();
        ++frames;
    }
    // These two states must hold together for the next check to mean anything: one crowd has
    // parked while the other still walks.
    ASSERT_EQ(crowds[1]->currentState, State::OnEnd);
    ASSERT_EQ(crowds[0]->currentState, State::Moving);
    EXPECT_TRUE(steps.IsPlaying()) << "the blue crowd is still walking";
    while (frames < 1500 && crowds[0]->currentState != State::OnEnd) {
        Idle();
        ++frames;
    }
    ASSERT_EQ(crowds[0]->currentState, State::OnEnd);
    EXPECT_FALSE(steps.IsPlaying());
}

TEST_F(FootstepsTest, EndWithTheFailJingleWhenTheLevelFails) {
    StartLevel(0);
    Sound_Manager& sound = *Sound_Manager::instance;
    // No trail is drawn in this test, so the footsteps are started by hand to give the failure
    // something to end.
    sound.Walk_Sound();
    trailtown::GameController::instance->GameOverPanel();
    EXPECT_FALSE(sound.Walking->IsPlaying());
    EXPECT_TRUE(sound.Fail_dialog->IsPlaying());
}

TEST_F(FootstepsTest, LevelStartSilencesTheEndJingles) {
    StartLevel(0);
    Sound_Manager& sound = *Sound_Manager::instance;
    sound.Win_Dialog_Sound();
    sound.Fail_Dialog_Sound();
    // StartLevel ran before the jingles were set off, so the silencing step is called directly
    // here.
    sound.Sound_Stop();
    EXPECT_FALSE(sound.Win_Dialog->IsPlaying());
    EXPECT_FALSE(sound.Fail_dialog->IsPlaying());
}

}  // namespace
