// The settings panel of the real GamePlay scene: first-run switches, the stored choices applied at the
// level start (master volume, music, switch pictures), the switch presses and the vibration rule.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/sound/Sound_Music_Vibrate_Manager.h"
#include "game/views/SettingButton.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::AudioListener;
using engine::PlayerPrefs;
using trailtown::Sound_Manager;
using trailtown::Sound_Music_Vibrate_Manager;

namespace {

// Starts levels with chosen PlayerPrefs values and checks what the settings manager makes of them:
// listener volume, music volume, switch pictures and vibration count. Stored values have to be in
// place before StartLevel, which is when they are applied; later changes go through
// Sound_Music_ON_Off or a simulated tap. Pictures are compared by texture identity, so Picture
// fetches the named texture from the same library and Shows matches the pointers.
std::shared_ptr<engine::Texture> Picture(const std::string& name) {
    return engine::MaterialLibrary::NamedTexture(name, nullptr);
}

class SettingsTest : public GameTest {
protected:
    static Sound_Music_Vibrate_Manager& Settings() {
        auto* manager = engine::FindObjectOfType<Sound_Music_Vibrate_Manager>();
        // EXPECT is used because ASSERT needs a function returning void; a missing manager is at
        // least reported here first.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    static engine::AudioSource& Music() { return *Sound_Manager::instance->Playarea_BG; }
    // Call before StartLevel. The first key marks the defaults as already written, so the start
    // keeps the three values that follow instead of setting each to 1.
    static void StoreWrittenDefaults(float sound, float music, float vibration) {
        PlayerPrefs::SetInt("S_M_V_DEFAULT_ValueSET", 100);
        PlayerPrefs::SetFloat("Sound_Volume", sound);
        PlayerPrefs::SetFloat("Music_Volume", music);
        PlayerPrefs::SetFloat("VIBRATION", vibration);
    }
    static bool Shows(const engine::Ref<engine::ui::RawImage>& image, const std::string& picture) {
        // Requires a texture on the image, because otherwise a missing picture on both sides would
        // compare as equal null pointers.
        return image && image->texture && image->texture == Picture(picture);
    }
    // Taps the middle of the target's screen rectangle. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void TapOn(const engine::Ref<engine::GameObject>& target) {
        ASSERT_TRUE(target);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(target->transform);
        ASSERT_NE(rect, nullptr);
        engine::ui::UiRect r = rect->ScreenRect();
        TapPixel({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAndPlaysTheMusicAtHalfVolume) {
    // Removes the marker key along with the values, which makes this start a first run.
    PlayerPrefs::DeleteAll();
    StartLevel(0);
    // The fallback of -1 is no valid switch value, so a key that was never written cannot pass for
    // on or off.
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music_Volume", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("S_M_V_DEFAULT_ValueSET", -1), 100);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);
    Sound_Music_Vibrate_Manager& settings = Settings();
    EXPECT_TRUE(Shows(settings.R_sound_Img, "ui/sound-on.png"));
    EXPECT_TRUE(Shows(settings.R_music_Img, "ui/music-on.png"));
    EXPECT_TRUE(Shows(settings.R_Vibrate_Img, "ui/vibrate-on.png"));
    // If both names led to the same texture, the picture checks in the other tests would prove
    // nothing.
    EXPECT_FALSE(Shows(settings.R_sound_Img, "ui/sound-off.png")) << "the two pictures differ";
}

// Choices stored by an earlier run are applied at the level start and never replaced by the defaults.
struct StoredCase {
    const char* name;
    float sound, music, vibration;
    // Expected listener volume: 0 when sound is off and 0.5 when it is on, whatever the stored
    // number.
    float master;
    // Set by the music switch alone: with sound off and music on, the source keeps 0.5 while the
    // listener is at 0.
    float musicVolume;
    const char *soundPicture, *musicPicture, *vibratePicture;
};

class StoredChoicesTest : public SettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoicesTest, AreAppliedAtTheLevelStart) {
    const StoredCase& c = GetParam();
    StoreWrittenDefaults(c.sound, c.music, c.vibration);
    StartLevel(0);
    // The start reads the choice without tidying it up: a stored 0.3 stays 0.3, though it acts as
    // plain on.
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), c.sound);
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), c.vibration);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), c.master);
    EXPECT_FLOAT_EQ(Music().volume, c.musicVolume);
    Sound_Music_Vibrate_Manager& settings = Settings();
    EXPECT_TRUE(Shows(settings.R_sound_Img, c.soundPicture));
    EXPECT_TRUE(Shows(settings.R_music_Img, c.musicPicture));
    EXPECT_TRUE(Shows(settings.R_Vibrate_Img, c.vibratePicture));
}

// The last row shows that the numbers are switches and not levels: 0.3 for sound and 2 for music
// both give a volume of 0.5.
INSTANTIATE_TEST_SUITE_P(Stored, StoredChoicesTest,
                         ::testing::Values(StoredCase{"AllOff", 0, 0, 0, 0, 0, "ui/sound-off.png",
                                                      "ui/music-off.png", "ui/vibrate-off.png"},
                                           StoredCase{"SoundOffMusicOn", 0, 1, 1, 0, 0.5f, "ui/sound-off.png",
                                                      "ui/music-on.png", "ui/vibrate-on.png"},
                                           StoredCase{"AnyNonZeroIsOn", 0.3f, 2, 0.5f, 0.5f, 0.5f,
                                                      "ui/sound-on.png", "ui/music-on.png",
                                                      "ui/vibrate-on.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ASwitchStoredAsTextCountsAsOffAndSaysSo) {
    StoreWrittenDefaults(1, 1, 1);
    // Replaces the float just stored under this key with text, so the level start meets a value of
    // the wrong type.
    PlayerPrefs::SetString("Sound_Volume", "loud");
    PlayerPrefs::SetInt("VIBRATION", 1);  // an integer is still a number
    StartLevel(0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    EXPECT_TRUE(Shows(Settings().R_sound_Img, "ui/sound-off.png"));
    EXPECT_TRUE(Shows(Settings().R_Vibrate_Img, "ui/vibrate-on.png"));
    EXPECT_TRUE(log.Contains("Stored 'Sound_Volume' is not a number (loud); it counts as off"));
    // The vibration switch was stored as the integer 1, and that is enough for a real vibration.
    Sound_Manager::instance->Vibrate_Call();
    EXPECT_EQ(vibrations, 1);
}

TEST_F(SettingsTest, TheSoundSwitchTwiceReturnsToItsFirstState) {
    StartLevel(0);
    Sound_Music_Vibrate_Manager& settings = Settings();
    settings.Sound_Music_ON_Off("SOUND");
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), 0);
    // The argument itself also becomes a key holding 0, next to the real setting under
    // Sound_Volume.
    EXPECT_EQ(PlayerPrefs::GetFloat("SOUND", -1), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0) << "every sound, music included, is silent";
    EXPECT_TRUE(Shows(settings.R_sound_Img, "ui/sound-off.png"));
    // IsPlaying tells that the source runs, not that it is heard; the listener volume is already 0
    // here.
    EXPECT_TRUE(Sound_Manager::instance->BTN_Sound->IsPlaying()) << "the press clicks";

    settings.Sound_Music_ON_Off("SOUND");
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), 1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_TRUE(Shows(settings.R_sound_Img, "ui/sound-on.png"));
    EXPECT_EQ(vibrations, 0);
}

TEST_F(SettingsTest, TurningVibrationOnVibratesOnceAndOffShowsTheOffPicture) {
    StoreWrittenDefaults(1, 1, 0);
    StartLevel(0);
    Sound_Music_Vibrate_Manager& settings = Settings();
    EXPECT_TRUE(Shows(settings.R_Vibrate_Img, "ui/vibrate-off.png"));
    settings.Sound_Music_ON_Off("VIBRATE");
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 1);
    // VIBRATE is the argument's own key and gets 0 even though this press turned VIBRATION on.
    // Read the state from VIBRATION.
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATE", -1), 0);
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(Shows(settings.R_Vibrate_Img, "ui/vibrate-on.png"));

    settings.Sound_Music_ON_Off("VIBRATE");
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 0);
    // Still the one vibration from switching on; switching off adds none.
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(Shows(settings.R_Vibrate_Img, "ui/vibrate-off.png"));
}

TEST_F(SettingsTest, HalfVibrationShowsOnButNeverVibrates) {
    StoreWrittenDefaults(1, 1, 0.5f);
    StartLevel(0);
    EXPECT_TRUE(Shows(Settings().R_Vibrate_Img, "ui/vibrate-on.png"));
    // Picture and vibration follow different rules: 0.5 is not 0 and shows the on picture, yet it
    // does not vibrate, while a stored 1 does.
    Sound_Manager::instance->Vibrate_Call();
    EXPECT_EQ(vibrations, 0);
    Settings().Sound_Music_ON_Off("VIBRATE");
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 0) << "not 0 counts as on: the press turns it off";
    EXPECT_EQ(vibrations, 0);
}

TEST_F(SettingsTest, WithoutTheSoundManagerTheVibrationSwitchStillWorks) {
    StoreWrittenDefaults(1, 1, 0);
    StartLevel(0);
    // Cleared only after the level has started, so the press alone has to cope with the empty
    // reference.
    Sound_Manager::instance.Reset();
    Settings().Sound_Music_ON_Off("VIBRATE");
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 1);
    EXPECT_EQ(vibrations, 0) << "nothing to vibrate through";
}

TEST_F(SettingsTest, TheMusicSwitchSilencesTheMusicWithoutStoppingIt) {
    StartLevel(0);
    Sound_Music_Vibrate_Manager& settings = Settings();
    settings.Sound_Music_ON_Off("MUSIC");
    EXPECT_EQ(PlayerPrefs::GetFloat("Music_Volume", -1), 0);
    // The source keeps running at volume 0, so switching the music on again needs only the volume
    // restored.
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0);
    EXPECT_TRUE(Shows(settings.R_music_Img, "ui/music-off.png"));
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f) << "the other sounds stay on";

    settings.Sound_Music_ON_Off("MUSIC");
    EXPECT_EQ(PlayerPrefs::GetFloat("Music_Volume", -1), 1);
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);
    EXPECT_TRUE(Shows(settings.R_music_Img, "ui/music-on.png"));
}

TEST_F(SettingsTest, AnyOtherArgumentOnlyStoresItsZero) {
    StoreWrittenDefaults(1, 1, 1);
    StartLevel(0);
    Settings().Sound_Music_ON_Off("LOUDER");
    // An unknown argument still leaves a trace: a float 0 under its own name, while the three real
    // settings keep their 1.
    EXPECT_EQ(PlayerPrefs::GetType("LOUDER"), engine::PrefType::Float);
    EXPECT_EQ(PlayerPrefs::GetFloat("LOUDER", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music_Volume", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 1);
    EXPECT_EQ(vibrations, 0);
}

TEST_F(SettingsTest, APressIsOnDiskAtOnce) {
    StartLevel(0);
    Settings().Sound_Music_ON_Off("SOUND");
    // A separate store opened on the same path sees what is in the file, not the values
    // PlayerPrefs holds in memory. Without a save during the press it could not return the new 0.
    engine::PrefsStore onDisk(PlayerPrefs::Path());
    EXPECT_EQ(onDisk.GetFloat("Sound_Volume", -1), 0);
}

TEST_F(SettingsTest, TheCogOpensThePanelItsSwitchesWorkByTouchAndCloseShutsIt) {
    StartLevel(0);
    trailtown::GameController& game = *trailtown::GameController::instance;
    ASSERT_FALSE(game.SettingPanel->ActiveSelf());
    auto* buttons = engine::FindObjectOfType<trailtown::SettingButton>();
    ASSERT_NE(buttons, nullptr);
    // The panel must be open before its switches are tapped, since it starts inactive.
    TapOn(buttons->openButton->gameObject);
    ASSERT_TRUE(game.SettingPanel->ActiveSelf());

    Sound_Music_Vibrate_Manager& settings = Settings();
    // From here each tap goes through the screen position instead of calling Sound_Music_ON_Off,
    // so it also proves that each button is wired to its own setting.
    TapOn(settings.soundButton->gameObject);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound_Volume", -1), 0);
    TapOn(settings.musicButton->gameObject);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music_Volume", -1), 0);
    TapOn(settings.vibrateButton->gameObject);
    EXPECT_EQ(PlayerPrefs::GetFloat("VIBRATION", -1), 0);

    TapOn(buttons->closeButton->gameObject);
    EXPECT_FALSE(game.SettingPanel->ActiveSelf());
}

}  // namespace
