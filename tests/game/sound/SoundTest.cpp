// The sound manager of the real GamePlay scene: which source each call plays, the player's sound
// gate, when the footsteps end, and that one manager outlives the scene reloads.
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::AudioSource;
using trailtown::Crowd;
using trailtown::Sound_Manager;
using trailtown::State;

namespace {

// Calls Sound_Manager in started levels and judges the result by which AudioSource reports that it
// is playing. Each GatedCase ties a method to the source and clip it should use, so one test body
// covers all the gated calls. The footstep tests let crowds walk or set their onParking flags by
// hand, then check whether the walking sound has ended. The last test reloads the scene and checks
// that the first manager remains and refers to the new crowds.
struct GatedCase {
    const char* name;
    // Pointers to members, bound to the live manager inside the test with the .* operator.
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

    // The stored value works the opposite way to what the key suggests: 1 shuts the gate and 0
    // opens it. The shut case comes first, while the source is still silent, so a sound that got
    // through would show.
    engine::PlayerPrefs::SetInt("SoundOnOff", 1);
    (sound.*GetParam().call)();
    EXPECT_FALSE(source->IsPlaying()) << "the gate is shut";

    engine::PlayerPrefs::SetInt("SoundOnOff", 0);
    (sound.*GetParam().call)();
    EXPECT_TRUE(source->IsPlaying());
    // The music runs from the level start; every other source stays quiet.
    for (auto* other : engine::FindObjectsOfType<AudioSource>())
        if (other != source && other != sound.Playarea_BG.Get()) {
            EXPECT_FALSE(other->IsPlaying()) << other->gameObject->name;
        }
}

// The name of each row becomes part of the test's name, so it must be unique and made of letters
// and digits.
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

TEST_F(FootstepsTest, KeepGoingUntilTheLastCrowdParks) {
    StartLevel(1);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 2u);
    // A walk lasts as long as its points: the blue trail's detour along the cross road makes it park last.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 0), At(-0.5f, 0), At(-3.5f, 0), At(-3.5f, 2.5f), At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, -2.5f), At(3.5f, 7.8f)});
    AudioSource& steps = *Sound_Manager::instance->Walking;
    // Drawing the trails has started the footsteps; the test never calls Walk_Sound itself.
    ASSERT_TRUE(steps.IsPlaying());
    int frames = 0;
    // Both loops share the frame counter, so the two walks together get at most 1500 frames.
    while (frames < 1500 && crowds[1]->currentState != State::OnEnd) {
        Idle();
        ++frames;
    }
    ASSERT_EQ(crowds[1]->currentState, State::OnEnd);
    // Confirms that one crowd is parked and the other still moving. If both had arrived together,
    // the next check would say nothing about waiting for the last one.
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
    // Started by hand, as no trail is drawn in this test.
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
    // Called directly after both jingles, so this covers the call itself and not the level start
    // that uses it.
    sound.Sound_Stop();
    EXPECT_FALSE(sound.Win_Dialog->IsPlaying());
    EXPECT_FALSE(sound.Fail_dialog->IsPlaying());
}

}  // namespace

namespace {

// Which crowds of a three-crowd level are parked when one of them finishes its walk.
struct ParkedCase {
    const char* name;
    std::array<bool, 3> parked;
    // The number of parked crowds before the first one still walking, not the total: {false, true,
    // true} gives 0 and {true, true, false} gives 2.
    int parkedLines;
    bool footstepsGoOn;
};

class ParkedTest : public GameTest, public ::testing::WithParamInterface<ParkedCase> {};

TEST_P(ParkedTest, FootstepsStopOnlyWithTheLastCrowdAndEachParkedOneBeforeIsLogged) {
    StartLevel(3);
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 3u);
    Sound_Manager& sound = *Sound_Manager::instance;
    sound.Walk_Sound();
    for (std::size_t i = 0; i < 3; ++i)
        crowds[i]->onParking = GetParam().parked[i];
    // Drops messages from the level start, so only lines written by the call below are counted.
    log.Clear();
    sound.Stop_Walking_Sound();

    // Searching backwards from position 0 can match only at the very start, which makes rfind a
    // prefix test.
    std::vector<std::string> lines;
    for (const std::string& m : log.Messages())
        if (m.rfind("Car is parked ", 0) == 0) lines.push_back(m);
    // Has to hold before the loop, which uses the line's index to pick a crowd.
    ASSERT_EQ(static_cast<int>(lines.size()), GetParam().parkedLines);
    // The logged crowds form an unbroken run from the first one, so line i belongs to crowds[i].
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "Car is parked " + crowds[i]->gameObject->name + " (Crowd)");
    EXPECT_EQ(sound.Walking->IsPlaying(), GetParam().footstepsGoOn);
}

INSTANTIATE_TEST_SUITE_P(Crowds, ParkedTest,
                         ::testing::Values(ParkedCase{"NoneParked", {false, false, false}, 0, true},
                                           ParkedCase{"FirstParked", {true, false, false}, 1, true},
                                           ParkedCase{"FirstStillWalking", {false, true, true}, 0, true},
                                           ParkedCase{"LastStillWalking", {true, true, false}, 2, true},
                                           ParkedCase{"AllParked", {true, true, true}, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FootstepsTest, BeforeAnyCrowdIsAnnouncedNothingStops) {
    world->BeginEmptyScene("Bare");
    auto* sound = world->CreateObject("Sound")->AddComponent<Sound_Manager>();
    auto* steps = world->CreateObject("Steps")->AddComponent<AudioSource>();
    steps->SetClip("footsteps.wav");
    steps->loop = true;
    sound->Walking = steps;
    steps->Play();
    // With no crowds known, a plain "all are parked" test would be true at once; the call must
    // leave the footsteps running instead.
    sound->Stop_Walking_Sound();
    EXPECT_TRUE(steps->IsPlaying());
}

class SoundManagerLifetimeTest : public GameTest {};

TEST_F(SoundManagerLifetimeTest, AReloadedSceneKeepsTheFirstManagerAndItsCopyDestroysItself) {
    StartLevel(1);
    // Kept as a raw pointer so that identity can be compared after the reload.
    Sound_Manager* first = Sound_Manager::instance.Get();
    ASSERT_NE(first, nullptr);
    engine::SceneManager::LoadScene("GamePlay");
    // Gives the reload and the removal of the second manager a few frames to finish.
    Idle(3);
    EXPECT_EQ(Sound_Manager::instance.Get(), first);
    auto managers = engine::FindObjectsOfType<Sound_Manager>(true);
    ASSERT_EQ(managers.size(), 1u) << "the new scene's copy is gone";
    EXPECT_EQ(managers[0], first);
    // The survivor serves the new level: it knows the crowds spawned after the reload.
    auto crowds = Crowds();
    // Equal sizes make the indexing below valid; the manager's list must also hold the crowds in
    // the same order as Crowds().
    ASSERT_EQ(first->cars.size(), crowds.size());
    for (std::size_t i = 0; i < crowds.size(); ++i)
        EXPECT_EQ(first->cars[i].Get(), crowds[i]);
}

}  // namespace
