// The ad flows in the real program. Each is played once here through the pointer, as a player would,
// while its input is recorded; then the trailtown program replays the recording and must end in the
// same saved state, having shown the same ads. In a real X window (Xvfb) the program's pictures
// show the banner, a rewarded video and an interstitial over the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "game/flow/NeedleBands.h"
#include "platform/analytics/standin/AnalyticsRecorder.h"
#include "platform/eventlog/EventLog.h"
#include "tests/TestName.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/ads/AdsPlaythroughSupport.h"

namespace {

namespace fs = std::filesystem;
using adstest::AdFormat;
using adstest::CentreOf;
using adstest::GameController;
using engine::PlayerPrefs;
using engine::test::Rgb;

// The program may start its ads a few frames later than this process (the mediation SDK's ready
// notification comes from a thread of its own): the recordings wait this much longer before they
// rely on an ad being loaded.
constexpr int MARGIN_FRAMES = 300;

// The saved values on which both runs must agree. Here and There fill it from the same keys with
// the same defaults, so a key that was never written reads alike on both sides.
struct Saved {
    int coins, currentLevel, levelIndex, lives;
    bool operator==(const Saved&) const = default;
};

// GoogleTest uses this to print the values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Saved& s) {
    return os << "{coins " << s.coins << ", level " << s.currentLevel << ", index " << s.levelIndex
              << ", lives " << s.lives << "}";
}

// Quotes a path for the shell, so spaces in it are harmless; the path must not contain a single
// quote itself.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Adds recording and replaying to the in-process playthrough. A test plays its scenario through
// the helpers, saves the recording, seeds a data folder with the same starting state and runs the
// program on both, then reads the results back from that folder.
class AdsInTheProgram : public adstest::AdsPlaythrough {
protected:
    void SetUp() override {
        AdsPlaythrough::SetUp();
        // Stores the current input frame each time the world renders, so the length of the
        // recording doubles as the frame number that Frame returns.
        world->renderHook = [this] { recording_.frames.push_back(engine::Input::CurrentFrame()); };
        std::string name = testsupport::TestFileName();
        work_ = fs::path(TRAILTOWN_WORK_DIR) / name;
        // Clears what an earlier run left, so that old logs or saves cannot be counted as this
        // run's results.
        fs::remove_all(work_);
        fs::create_directories(work_);
    }

    std::size_t Frame() const { return recording_.frames.size(); }

    // The recording so far, or its first `frames` frames.
    fs::path SaveReplay(const std::string& name, std::size_t frames = 0) {
        // Cuts a copy, so the full recording stays usable for further replays. Zero keeps it
        // whole; other lengths come from Frame and so never exceed what was recorded.
        engine::InputRecording part = recording_;
        if (frames) part.frames.resize(frames);
        fs::path file = work_ / (name + ".txt");
        std::string error;
        EXPECT_TRUE(part.Save(file.string(), &error)) << error;
        return file;
    }
    // A data folder holding what the scenario started from.
    fs::path Seed(const std::string& name, const std::string& pairs) {
        fs::path data = work_ / name;
        // The pairs go in unquoted, so the shell splits "LevelIndex=0 CurrentLevel=1" into two
        // arguments. They must match the level the scenario started on, or the recorded taps would
        // meet a different board.
        std::string cmd = "python3 " + Quoted(fs::path(TRAILTOWN_SOURCE_DIR) / "tools/levels/seed_prefs.py") +
                          " " + Quoted(data) + " " + pairs;
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return data;
    }
    // The program on a replay: headless, or in an Xvfb window that leaves a picture of its last frame.
    static int Run(const fs::path& replay, const fs::path& data, const fs::path& picture = {}) {
        // The headless run drops both display variables, so it does not depend on a desktop
        // session. For pictures, -a lets xvfb-run pick a free display number, and the screen is
        // 720 by 1280, the size that Picture expects.
        std::string cmd = picture.empty()
                              ? "env -u DISPLAY -u WAYLAND_DISPLAY " TRAILTOWN_PROGRAM " --headless"
                              : "xvfb-run -a -s '-screen 0 720x1280x24' " TRAILTOWN_PROGRAM " --screenshot " +
                                    Quoted(picture);
        // The shell opens output.txt before the program starts, so the data folder must exist by
        // then; the tests pass one made by Seed.
        cmd += " --replay " + Quoted(replay) + " --data-dir " + Quoted(data) + " --log-file " +
               Quoted(data / "log.txt") + " --seed 1234 --settings-url '" +
               adstest::UNREACHABLE_SETTINGS_SERVER + "' > " + Quoted(data / "output.txt") + " 2>&1";
        int code = std::system(cmd.c_str());
        EXPECT_EQ(code, 0) << cmd << "\n" << Text(data / "output.txt");
        return code;
    }
    static std::string Text(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts only lines equal to the whole text, so one with anything before or after it is left
    // out.
    static int LinesOf(const fs::path& data, const std::string& line) {
        std::ifstream in(data / "log.txt");
        int n = 0;
        for (std::string l; std::getline(in, l);)
            n += l == line ? 1 : 0;
        return n;
    }
    // Names come back in the order they were logged, so comparing the lists checks the sequence as
    // well. Each progression record is expected to carry a status held as text.
    static std::vector<std::string> ProgressionIn(const fs::path& data, const std::string& status) {
        std::vector<std::string> names;
        std::ifstream in(data / platform::analytics::AnalyticsRecorder::LOG_FILE_NAME);
        for (std::string line; std::getline(in, line);)
            if (auto r = platform::ParseJsonLine(line); r && r->kind == "progression")
                if (std::get<std::string>(*r->Find("status")) == status) names.push_back(r->name);
        return names;
    }
    // Opens the preference file the program left in its data folder; call it only after Run has
    // returned, when the saving is over.
    static Saved There(const fs::path& data) {
        engine::PrefsStore store((data / engine::PrefsStore::FILE_NAME).string());
        return {store.GetInt("Coins", 0), store.GetInt("CurrentLevel", 1), store.GetInt("LevelIndex", 0),
                store.GetInt("Lives", 5)};
    }
    static Saved Here() {
        return {PlayerPrefs::GetInt("Coins", 0), PlayerPrefs::GetInt("CurrentLevel", 1),
                PlayerPrefs::GetInt("LevelIndex", 0), PlayerPrefs::GetInt("Lives", 5)};
    }
    static engine::Image Picture(const fs::path& file) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::LoadPng(file.string(), image, &error)) << error;
        EXPECT_EQ(image.width, 720);
        EXPECT_EQ(image.height, 1280);
        return image;
    }
    // Origin bottom-left, as the interface and the pointer count.
    static Rgb At(const engine::Image& image, float x, float y) {
        // Picture rows count from the top, so y is flipped: in a picture 1280 high, y = 0 is row
        // 1279.
        return engine::test::PixelAt(image, static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }

    void WaitForTheVideos() {
        ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600)) << "the ads manager never got going";
        Idle(MARGIN_FRAMES);
    }
    // Sits through the ad until its close button has shown for a while, then taps it.
    void CloseTheAdLate() {
        ASSERT_TRUE(IdleUntil([&] { return overlay_->CloseVisible(); }, 600));
        // Leaves slack for the replay: if the close button appears up to 30 frames later in the
        // program, the recorded tap still finds it.
        Idle(30);
        CloseTheAd();
    }

    // Level 1: win, collect by a rewarded video, on to level 2.
    void PlayCollect() {
        StartLevel(0);
        WaitForTheVideos();
        // Marks a moment with the banner up and the board still in play; the window test cuts its
        // first replay here.
        bannerFrame_ = Frame();
        bannerRect_ = overlay_->BannerScreenRect(Units().AOS_BN_AdUnitID);
        WinTheFirstBoard();
        GameController* game = GameController::instance.Get();
        // BandAt has no value while the needle is outside every band, so the tap waits until the
        // angle falls within one.
        ASSERT_TRUE(IdleUntil(
            [&] { return trailtown::BandAt(game->CoinPointer->transform->GetEulerAngles().z).has_value(); },
            600));
        TapPixel(CentreOf(game->collectButton->gameObject));
        ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
        // Lets the video run for 90 frames, then notes the frame and the countdown text together,
        // so the text tells whether a picture cut at this frame should show a countdown.
        Idle(90);
        rewardedFrame_ = Frame();
        countdown_ = overlay_->CountdownText();
        // The new level must be saved while the ad is still up; only then is the ad closed.
        ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("CurrentLevel", 1) == 2; }, 400));
        CloseTheAdLate();
        ASSERT_TRUE(Reloaded(game));
        Idle(10);
    }
    // The eleventh level: win, Next, an interstitial.
    void PlayInterstitial() {
        StartLevel(10);
        ASSERT_TRUE(IdleUntil([&] { return InterstitialReady(); }, 600));
        WinByStraightTrails();
        ASSERT_TRUE(IdleUntil([&] { return Now() >= 31; }, 2000)) << "before the ads manager's pacing allows";
        // The margin comes after the pacing time has passed here, so a program whose ads started
        // somewhat later has passed it too when the recorded tap arrives.
        Idle(MARGIN_FRAMES);
        GameController* game = GameController::instance.Get();
        TapPixel(CentreOf(game->NoThnxButton->gameObject));
        ASSERT_EQ(OnScreen(), AdFormat::Interstitial);
        ASSERT_TRUE(IdleUntil([&] { return overlay_->CloseVisible(); }, 600));
        // Taken as soon as the close button shows and before the tap that closes the ad, so a
        // replay cut here ends with the interstitial on screen.
        interstitialFrame_ = Frame();
        ctaRect_ = overlay_->CallToActionScreenRect();
        Idle(30);
        CloseTheAd();
        ASSERT_TRUE(Reloaded(game));
        Idle(10);
    }

    // Beside the ad's card only its own background shows: none of the board's grass or road.
    static void ExpectTheGameCovered(const engine::Image& image) {
        // Samples a column 8 pixels from the left edge at three heights, and at each one rules out
        // both the grass and the road colour.
        for (float y : {900.0f, 640.0f, 400.0f}) {
            Rgb edge = At(image, 8, y);
            EXPECT_FALSE(engine::test::Near(edge, {92, 184, 92}, 40)) << "grass shows through at " << y;
            EXPECT_FALSE(engine::test::Near(edge, {217, 212, 204}, 12)) << "road shows through at " << y;
        }
    }

    engine::InputRecording recording_;
    fs::path work_;
    // Recording lengths at the moments worth a picture; a replay cut to one of them makes that
    // moment the program's last frame.
    std::size_t bannerFrame_ = 0, rewardedFrame_ = 0, interstitialFrame_ = 0;
    engine::ui::UiRect bannerRect_, ctaRect_;
    std::string countdown_;
};

TEST_F(AdsInTheProgram, CollectByARewardedVideoEndsAlikeInTheProgram) {
    PlayCollect();
    Saved here = Here();
    EXPECT_EQ(here.currentLevel, 2);
    // Only a lower bound is checked here; the exact sum is pinned further down, where the program
    // must end with the same coins.
    EXPECT_GE(here.coins, 100);
    fs::path data = Seed("run", "LevelIndex=0 CurrentLevel=1");
    ASSERT_EQ(Run(SaveReplay("collect"), data), 0);
    EXPECT_EQ(There(data), here);
    EXPECT_EQ(LinesOf(data, "Show Reward"), 1);
    EXPECT_EQ(LinesOf(data, "[HALCYRA][INFO] Show Rewarded"), 1);
    EXPECT_EQ(LinesOf(data, "Collect multiple Coin -------"), 1);
    EXPECT_EQ(ProgressionIn(data, "Complete"), std::vector<std::string>{"Level_1"});
    // Level_2 is started but not completed, because collecting moves on to the next level and the
    // recording ends soon after.
    EXPECT_EQ(ProgressionIn(data, "Start"), (std::vector<std::string>{"Level_1", "Level_2"}));
}

TEST_F(AdsInTheProgram, SkipByARewardedVideoEndsAlikeInTheProgram) {
    StartLevel(1);
    WaitForTheVideos();
    // Both trails detour along y = 0 between x = -3.5 and x = 3.5, so they overlap there, and the
    // test then waits for the fail panel.
    DrawTrail(adstest::At(-3.5f, -7.5f), {adstest::At(-3.5f, 0), adstest::At(3.5f, 0), adstest::At(-3.5f, 0),
                                          adstest::At(-3.5f, 2.5f), adstest::At(-3.5f, 7.8f)});
    DrawTrail(adstest::At(3.5f, -7.5f),
              {adstest::At(3.5f, -2.5f), adstest::At(3.5f, 0), adstest::At(-3.5f, 0), adstest::At(3.5f, 0),
               adstest::At(3.5f, 7.8f)});
    ASSERT_TRUE(IdleUntil([] { return GameController::instance->FailPanel->ActiveSelf(); }, 1500));
    GameController* game = GameController::instance.Get();
    TapPixel(CentreOf(game->SkipButton->gameObject));
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("CurrentLevel", 0) == 3; }, 400));
    CloseTheAdLate();
    Idle(10);
    Saved here = Here();
    // No coins, level 3 at index 2, and 4 lives: one below the default of 5, since the skip passes
    // the level but does not give back the life.
    EXPECT_EQ(here, (Saved{0, 3, 2, 4}));

    fs::path data = Seed("run", "LevelIndex=1 CurrentLevel=2");
    ASSERT_EQ(Run(SaveReplay("skip"), data), 0);
    EXPECT_EQ(There(data), here);
    EXPECT_EQ(LinesOf(data, "Skip Leve :: 2"), 1);
    EXPECT_EQ(LinesOf(data, "[HALCYRA][INFO] Show Rewarded"), 1);
}

TEST_F(AdsInTheProgram, RefillByARewardedVideoEndsAlikeInTheProgram) {
    gametest::StoreLivesNow(*clock, 0);
    StartLevel(0);
    WaitForTheVideos();
    TapPixel(CentreOf(trailtown::PopupRefillLives::instance->adBtn->gameObject));
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    // The fallback is -1 rather than the usual 5, so a missing key cannot pass for a refill.
    ASSERT_TRUE(IdleUntil([] { return PlayerPrefs::GetInt("Lives", -1) == 5; }, 400));
    CloseTheAdLate();
    Idle(10);
    Saved here = Here();
    EXPECT_EQ(here, (Saved{0, 1, 0, 5}));

    // Gives the program the same start as StoreLivesNow gave this process: no lives, with the
    // recovery time set to the present.
    fs::path data = Seed("run", "LevelIndex=0 CurrentLevel=1 Lives=0 LivesRecoveryTime=now");
    ASSERT_EQ(Run(SaveReplay("refill"), data), 0);
    EXPECT_EQ(There(data), here);
}

TEST_F(AdsInTheProgram, NextOnTheEleventhLevelShowsAnInterstitialInTheProgram) {
    PlayInterstitial();
    Saved here = Here();
    // Index 10 is the eleventh level, as indices count from 0; Next moves it on to 11.
    EXPECT_EQ(here.levelIndex, 11);
    fs::path data = Seed("run", "LevelIndex=10 CurrentLevel=11");
    ASSERT_EQ(Run(SaveReplay("interstitial"), data), 0);
    EXPECT_EQ(There(data), here);
    EXPECT_EQ(LinesOf(data, "Level Number Form Ads Manager  11"), 1);
    EXPECT_EQ(LinesOf(data, "Show INS"), 1);
    EXPECT_EQ(LinesOf(data, "[HALCYRA][INFO] Show Interstitial"), 1);
}

// ---- in the game window ----

TEST_F(AdsInTheProgram, TheWindowShowsTheBannerUnderTheGameAndARewardedVideoOverIt) {
    PlayCollect();
    ASSERT_FALSE(bannerRect_.Empty());
    ASSERT_FALSE(countdown_.empty()) << "the picture is meant to catch the countdown";

    fs::path bannerShot = work_ / "ads-banner.png";
    // The replay is cut at the banner mark, so the screenshot of the last frame shows the board
    // with the banner below it.
    ASSERT_EQ(
        Run(SaveReplay("banner", bannerFrame_), Seed("banner", "LevelIndex=0 CurrentLevel=1"), bannerShot),
        0);
    engine::Image banner = Picture(bannerShot);
    // The strip's white card along the bottom; the board's grass right above it.
    int white = 0;
    float y = bannerRect_.Center().y;
    // Takes 105 points, from x = 140 to 556 in steps of 4, along the banner's middle; more than 60
    // must be white, which leaves room for the ad's text and pictures.
    for (float x = 140; x < 560; x += 4)
        white += engine::test::Brightness(At(banner, x, y)) > 720 ? 1 : 0;
    EXPECT_GT(white, 60) << "no banner along the bottom";
    // Looks 60 pixels above the banner's top edge, where green must clearly outweigh red.
    Rgb above = At(banner, 40, bannerRect_.YMax() + 60);
    EXPECT_GT(above.g, above.r + 30) << "the game should show above the banner, got " << above;

    fs::path rewardedShot = work_ / "ads-rewarded.png";
    ASSERT_EQ(Run(SaveReplay("rewarded", rewardedFrame_), Seed("rewarded", "LevelIndex=0 CurrentLevel=1"),
                  rewardedShot),
              0);
    engine::Image rewarded = Picture(rewardedShot);
    ExpectTheGameCovered(rewarded);
    int light = 0;  // the countdown's label in its dark pill at the top
    // Searches 240 by 64 pixels, 15360 in all, near the top of the picture; over 200 light ones
    // are enough, as the label's strokes fill only part of it.
    for (int x = 240; x < 480; ++x)
        for (int yy = 1280 - 88; yy < 1280 - 24; ++yy)
            light +=
                engine::test::Brightness(At(rewarded, static_cast<float>(x), static_cast<float>(yy))) > 700;
    EXPECT_GT(light, 200) << "no countdown on screen";
}

TEST_F(AdsInTheProgram, TheWindowShowsAnInterstitialOverTheGame) {
    PlayInterstitial();
    fs::path shot = work_ / "ads-interstitial.png";
    ASSERT_EQ(Run(SaveReplay("interstitial", interstitialFrame_),
                  Seed("interstitial", "LevelIndex=10 CurrentLevel=11"), shot),
              0);
    engine::Image picture = Picture(shot);
    ExpectTheGameCovered(picture);
    // Samples 40 pixels in from the button's left edge at mid-height, using the rectangle noted at
    // the very frame where the replay was cut.
    Rgb cta = At(picture, ctaRect_.x + 40, ctaRect_.Center().y);
    EXPECT_TRUE(engine::test::Near(cta, engine::test::ToRgb(engine::Color::FromHex(0x27AE60)), 10))
        << "the ad's call to action";
}

}  // namespace
