// The ad presenter on a hand-driven world: full-screen ads block the game and close as a player
// closes them, the rewarded countdown grants once, banners sit at their position, the debugger lists
// the units, and the --ad-config file is read or refused.
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "tests/platform/adoverlay/AdOverlayTestSupport.h"

namespace adoverlaytest {
namespace {

// 88 pixels square and 24 in from the right and top edges of a 720x1280 screen: x 608, y 1168. y
// counts up from the bottom edge, so a large y is near the top.
constexpr engine::ui::UiRect CLOSE_AT_720{720 - 24 - 88, 1280 - 24 - 88, 88, 88};

TEST_F(AdOverlayTest, InterstitialBlocksTheGameUntilClosedAfterTheDelay) {
    Start();
    int gameClicks = 0;
    // The button sits mid-screen, where the later tap at 360,640 lands; 100,300 lies outside it
    // and so counts as a board press while no ad is up.
    MakeButton("GameButton", MakeCanvas("Hud", 5), Centered({400, 400}), &gameClicks);
    Tap(100, 300);
    ASSERT_EQ(probe_->presses, 1) << "the probe sees a board press without an ad";

    LoadAndShow(AdFormat::Interstitial);
    ASSERT_EQ(overlay_->FullscreenFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(Near(overlay_->FullscreenScreenRect(), {0, 0, 720, 1280}));
    EXPECT_FALSE(overlay_->ProductName().empty());
    // A frame with the pointer over the board spot has to run first, so that the query below
    // answers for that position.
    Frame(Hover(100, 300));
    EXPECT_TRUE(engine::ui::IsPointerOverUi());
    Tap(100, 300);
    Tap(360, 640);
    EXPECT_EQ(probe_->presses, 1) << "no press reaches the board under the ad";
    EXPECT_EQ(gameClicks, 0) << "nor the game's own buttons";

    // Where the close button will be, before it shows: nothing happens.
    EXPECT_FALSE(overlay_->CloseVisible());
    EXPECT_TRUE(overlay_->CloseScreenRect().Empty());
    Tap(CLOSE_AT_720);
    // The direct call is refused as well as the tap: it returns false while the button is not
    // visible.
    EXPECT_FALSE(overlay_->PressClose());
    EXPECT_EQ(Count("inter.hidden"), 0);

    // 52 idle frames of 0.05 s, enough for the close delay to be over.
    Idle(2.6);
    ASSERT_TRUE(overlay_->CloseVisible());
    EXPECT_TRUE(Near(overlay_->CloseScreenRect(), CLOSE_AT_720));
    Idle(4.0);  // past the stand-in's own 5 s close timer
    ASSERT_TRUE(standIn_->Showing()) << "the ad waits for the player";

    // The click has to leave the ad open, because the close button is tapped after it and the log
    // below expects clicked before hidden.
    Tap(overlay_->CallToActionScreenRect());
    Tap(overlay_->CloseScreenRect());
    // The whole sequence is compared, so a second click or hidden caused by the earlier taps under
    // the ad would fail here too.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"inter.displayed", "inter.revenue", "inter.clicked",
                                                 "inter.hidden"}));
    EXPECT_FALSE(overlay_->FullscreenFormat());
    EXPECT_FALSE(standIn_->Showing());
    EXPECT_TRUE(overlay_->FullscreenScreenRect().Empty());
    // The same spot as the first tap, so the count goes from 1 to 2 once the panel no longer
    // covers it.
    Tap(100, 300);
    EXPECT_EQ(probe_->presses, 2) << "the board gets presses again";
}

TEST_F(AdOverlayTest, CloseButtonFollowsTheScreenSize) {
    Screen::SetSize(1080, 1920);
    Start();
    LoadAndShow(AdFormat::Interstitial);
    Idle(2.6);
    // 1080x1920 is 1.5 times 720x1280, so the margin grows from 24 to 36 and the side from 88 to
    // 132, which puts the button at x 912, y 1752.
    EXPECT_TRUE(Near(overlay_->CloseScreenRect(), {1080 - 36 - 132, 1920 - 36 - 132, 132, 132}, 0.1f));
    Tap(overlay_->CloseScreenRect());
    EXPECT_EQ(Count("inter.hidden"), 1);
}

enum class CloseBy { Button, BotEarly, BotWatched };

// One way of watching and closing a rewarded ad. The countdown lasts 5 s, so watchSeconds on
// either side of 5 decides what is expected.
struct RewardedCase {
    const char* name;
    double watchSeconds;  // before the close
    CloseBy closeBy;
    // Expected grants, 0 or 1. It also tells whether the close button must be visible after
    // watchSeconds, since the button appears together with the reward.
    int rewards;
};

TEST_F(AdOverlayTest, RewardedGrantsOnceWhenTheCountdownEnds) {
    const RewardedCase cases[] = {
        {"watched, closed by the button", 5.2, CloseBy::Button, 1},
        {"watched long, closed by the button", 9.0, CloseBy::Button, 1},
        {"watched, the bot says watched too", 5.2, CloseBy::BotWatched, 1},
        {"closed early", 2.0, CloseBy::BotEarly, 0},
        {"closed just before the end", 4.9, CloseBy::BotEarly, 0},
    };
    for (const RewardedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world and an empty log by running the fixture's own steps by
        // hand. The framework's SetUp came before the first case and its TearDown follows the
        // last.
        TearDown();
        SetUp();
        Start();
        // Set before the ad is loaded, so the load wait in LoadAndShow has to finish at time scale
        // 0 as well.
        W().time.timeScale = 0;  // the game pauses under an ad; the countdown runs on real time
        W().time.pendingTimeScale = 0;
        LoadAndShow(AdFormat::Rewarded);
        EXPECT_EQ(overlay_->CountdownText(), "Reward in 5…");
        Idle(c.watchSeconds);
        // Counted before anything closes the ad: a grant tied to the close would still be 0 here.
        EXPECT_EQ(Count("rewarded.reward coins 25"), c.rewards)
            << "granted at the countdown's end, not at close";
        EXPECT_EQ(overlay_->CloseVisible(), c.rewards == 1);
        EXPECT_EQ(Count("rewarded.hidden"), 0);
        if (c.closeBy == CloseBy::Button) {
            Tap(overlay_->CloseScreenRect());
        } else if (c.closeBy == CloseBy::BotWatched) {
            // The countdown has already granted at 5 s, so a close reported as watched must not
            // add a second reward.
            EXPECT_TRUE(standIn_->CloseFullscreenAd(true));
        } else {
            // A tap where the button would be does nothing, so the panel must still be up; the
            // bot's close with false then ends the ad without a reward.
            Tap(CLOSE_AT_720);
            EXPECT_TRUE(overlay_->FullscreenFormat()) << "no close button during the countdown";
            EXPECT_TRUE(standIn_->CloseFullscreenAd(false));
        }
        Idle(6);  // a countdown left running would grant later
        EXPECT_EQ(Count("rewarded.reward coins 25"), c.rewards);
        EXPECT_EQ(Count("rewarded.hidden"), 1);
        EXPECT_FALSE(overlay_->FullscreenFormat());
        // The reward, if there is one, comes between revenue and hidden, so game code hears of it
        // before the ad is gone.
        std::vector<std::string> expected{"rewarded.displayed", "rewarded.revenue"};
        if (c.rewards) expected.push_back("rewarded.reward coins 25");
        expected.push_back("rewarded.hidden");
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(AdOverlayTest, CountdownCountsDownInWholeSeconds) {
    Start();
    LoadAndShow(AdFormat::Rewarded);
    // The seconds add up from step to step, and the text rounds the time left up. After 0.5 s 4.5
    // s are left, shown as 5; after 1.5 s 3.5 are left, shown as 4; 3.5 s gives 2, 4.5 s gives 1,
    // and at 5.1 s the countdown is over.
    const std::pair<double, const char*> steps[] = {{0.5, "Reward in 5…"},
                                                    {1.0, "Reward in 4…"},
                                                    {2.0, "Reward in 2…"},
                                                    {1.0, "Reward in 1…"},
                                                    {0.6, "Reward earned!"}};
    for (auto [seconds, text] : steps) {
        Idle(seconds);
        EXPECT_EQ(overlay_->CountdownText(), text);
    }
}

TEST_F(AdOverlayTest, BotCloseWatchedToEndGrantsOnceAndHidesThePanel) {
    Start();
    LoadAndShow(AdFormat::Rewarded);
    Idle(1);
    // Only 1 s has passed, so this reward comes from the true argument and not from the countdown.
    // The 6 s of idling below run past the countdown's end to show that it does not grant again.
    EXPECT_TRUE(standIn_->CloseFullscreenAd(true));
    Idle(6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rewarded.displayed", "rewarded.revenue",
                                                 "rewarded.reward coins 25", "rewarded.hidden"}));
    EXPECT_FALSE(overlay_->FullscreenFormat());
    EXPECT_FALSE(standIn_->GrantReward()) << "nothing left to grant";
}

TEST_F(AdOverlayTest, UnattendedRunsCloseByThemselves) {
    // The automatic close counts from the end of the countdown: 5 s + 1 s = 6 s. At 5.5 s the ad
    // is still open, at 6.5 s it has closed.
    Start(MediationMode::Simulated, FastConfig(), {.autoCloseSeconds = 1.0});
    LoadAndShow(AdFormat::Rewarded);
    Idle(5.5);
    EXPECT_EQ(Count("rewarded.hidden"), 0);
    Idle(1.0);
    EXPECT_EQ(Count("rewarded.reward coins 25"), 1);
    EXPECT_EQ(Count("rewarded.hidden"), 1);
}

TEST_F(AdOverlayTest, ScriptedModeShowsAndClosesThroughTheSameNotifications) {
    Start(MediationMode::Scripted);
    // In this mode the test fires the notifications itself, so LoadAndShow is not used. The panel
    // is already up after the show call, before displayed is fired.
    standIn_->FireLoaded(AdFormat::Interstitial, INTER);
    standIn_->ShowInterstitial(INTER);
    ASSERT_EQ(overlay_->FullscreenFormat(), AdFormat::Interstitial);
    standIn_->FireDisplayed(AdFormat::Interstitial, INTER);
    Idle(2.6);
    Tap(overlay_->CloseScreenRect());
    // No revenue line, as the test fired none; hidden comes from the tap on the close button.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"inter.displayed", "inter.hidden"}));

    // The test's own hidden takes the panel down too.
    standIn_->FireLoaded(AdFormat::Rewarded, REWARDED);
    standIn_->ShowRewardedAd(REWARDED);
    ASSERT_EQ(overlay_->FullscreenFormat(), AdFormat::Rewarded);
    standIn_->FireHidden(AdFormat::Rewarded, REWARDED);
    EXPECT_FALSE(overlay_->FullscreenFormat());
    // Longer than the 5 s countdown, so a countdown that outlived its panel would show up as a
    // reward.
    Idle(6);
    EXPECT_EQ(Count("rewarded.reward coins 25"), 0);
}

struct BannerCase {
    BannerPosition position;
    int screenW, screenH;
    // In screen pixels from the bottom-left corner.
    engine::ui::UiRect expected;
};

TEST_F(AdOverlayTest, BannerSitsAtItsPositionAndGoesOnHideAndDestroy) {
    // The banner is 720x100 at 720x1280, so centred it starts at y (1280 - 100) / 2 = 590. At
    // 1080x1920 the scale is 1.5. 1440x1280 is twice as wide but equally high, and the scale is
    // the square root of 2, the geometric mean of 2 and 1: about 1018x141, which leaves room to
    // tell left from right.
    const BannerCase cases[] = {
        {BannerPosition::BottomCenter, 720, 1280, {0, 0, 720, 100}},
        {BannerPosition::TopCenter, 720, 1280, {0, 1180, 720, 100}},
        {BannerPosition::Centered, 720, 1280, {0, 590, 720, 100}},
        {BannerPosition::BottomCenter, 1080, 1920, {0, 0, 1080, 150}},
        {BannerPosition::BottomLeft, 1440, 1280, {0, 0, 720 * 1.41421f, 100 * 1.41421f}},
        {BannerPosition::TopRight,
         1440,
         1280,
         {1440 - 720 * 1.41421f, 1280 - 100 * 1.41421f, 720 * 1.41421f, 100 * 1.41421f}},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        SCOPED_TRACE(c.screenW);
        TearDown();
        SetUp();
        Screen::SetSize(c.screenW, c.screenH);
        Start();
        standIn_->CreateBanner(BANNER, c.position);
        standIn_->ShowBanner(BANNER);
        EXPECT_TRUE(overlay_->BannerScreenRect(BANNER).Empty()) << "nothing until it has loaded";
        // Past the 0.2 s load latency. The earlier ShowBanner call is remembered, so the banner
        // appears without a second one.
        Idle(0.3);
        EXPECT_TRUE(Near(overlay_->BannerScreenRect(BANNER), c.expected, 0.5f));
        Tap(overlay_->BannerScreenRect(BANNER));
        EXPECT_EQ(Count("banner.clicked " + BANNER), 1);
        EXPECT_EQ(probe_->presses, 0) << "a press on the banner is not a board press";
        standIn_->HideBanner(BANNER);
        EXPECT_TRUE(overlay_->BannerScreenRect(BANNER).Empty());
        // Hiding keeps the loaded banner: it is back at once, with no frame or load wait in
        // between.
        standIn_->ShowBanner(BANNER);
        EXPECT_FALSE(overlay_->BannerScreenRect(BANNER).Empty());
        standIn_->DestroyBanner(BANNER);
        EXPECT_TRUE(overlay_->BannerScreenRect(BANNER).Empty());
        // The rectangle is empty immediately, but the objects are counted after two more frames,
        // which give the world time to remove them.
        Idle(0.1);
        int bannerObjects = 0;
        // rfind with position 0 is a prefix test, so this counts the objects whose name starts
        // with "Banner ".
        for (const auto& go : W().Objects())
            bannerObjects += go->name.rfind("Banner ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(bannerObjects, 0) << "destroyed, not only hidden";
    }
}

TEST_F(AdOverlayTest, OverlaySurvivesASceneLoad) {
    Start();
    standIn_->CreateBanner(BANNER, BannerPosition::BottomCenter);
    standIn_->ShowBanner(BANNER);
    Idle(0.3);
    WriteContent("scenes/Next.json", R"({"objects": []})");
    std::string error;
    // The new scene is empty, so a banner that is still there and an ad that still opens show that
    // the overlay and its subscriptions outlive the scene they were created in.
    ASSERT_TRUE(W().LoadSceneNow("Next", &error)) << error;
    Idle(0.1);
    EXPECT_TRUE(Near(overlay_->BannerScreenRect(BANNER), {0, 0, 720, 100}));
    LoadAndShow(AdFormat::Interstitial);
    EXPECT_EQ(overlay_->FullscreenFormat(), AdFormat::Interstitial);
}

TEST_F(AdOverlayTest, DebuggerListsTheUnitsAndToggles) {
    AdNetworkSimulatorConfig config = FastConfig();
    // No rewarded load is ever filled, which gives the debugger a failed unit to list with the
    // error code set below.
    config.rewarded.fillRate = 0;
    config.rewarded.errorCode = -1009;
    Start(MediationMode::Simulated, config);
    // spare-unit is named here but not loaded or shown later, so the debugger has a unit without a
    // format to list.
    standIn_->InitializeSdk({INTER, REWARDED, BANNER, "spare-unit"});
    standIn_->LoadInterstitial(INTER);
    standIn_->LoadRewardedAd(REWARDED);
    standIn_->CreateBanner(BANNER, BannerPosition::BottomCenter);
    standIn_->ShowBanner(BANNER);
    Idle(0.3);
    // The ready notification comes on the stand-in's own thread.
    for (int i = 0; i < 200 && !standIn_->IsInitialized(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(standIn_->IsInitialized());
    EXPECT_FALSE(overlay_->DebuggerVisible());
    EXPECT_TRUE(overlay_->DebuggerLines().empty());

    standIn_->ShowMediationDebugger();
    ASSERT_TRUE(overlay_->DebuggerVisible());
    // The lines are grouped by format rather than in the order of the ids above; the check on
    // index 2 below relies on this to find the interstitial.
    EXPECT_EQ(overlay_->DebuggerLines(), (std::vector<std::string>{
                                             "SDK initialized",
                                             "Banner  banner-unit  showing",
                                             "Interstitial  inter-unit  loaded",
                                             "Rewarded  rewarded-unit  failed (NoNetwork -1009)",
                                             "(unused)  spare-unit  not requested",
                                         }));
    standIn_->ShowInterstitial(INTER);
    Idle(0.05);
    EXPECT_EQ(overlay_->DebuggerLines()[2], "Interstitial  inter-unit  showing") << "kept up to date";

    // The same call opens and closes the panel, so the second one hides it.
    standIn_->ShowMediationDebugger();
    EXPECT_FALSE(overlay_->DebuggerVisible());
    EXPECT_TRUE(overlay_->DebuggerLines().empty());

    // Its own close button, at the panel's top-right corner.
    standIn_->ShowMediationDebugger();
    ASSERT_TRUE(overlay_->DebuggerVisible());
    // The point 656,1096. The interstitial shown above was not closed, so the debugger's button
    // has to take the tap while an ad is up.
    Tap(720 - 20 - 14 - 30, 1280 - 140 - 14 - 30);
    EXPECT_FALSE(overlay_->DebuggerVisible());
}

TEST_F(AdOverlayTest, DestroyedOverlayGivesTheStandInItsTimerBack) {
    Start();
    // From here overlay_ points to an object about to go and must not be used; the checks below
    // ask the log instead.
    W().Destroy(overlay_->gameObject);
    Idle(0.1);
    LoadAndShow(AdFormat::Interstitial);
    // Just past showSeconds, with no tap: the timer the overlay had switched off has to be running
    // again.
    Idle(5.1);
    EXPECT_EQ(Count("inter.hidden"), 1) << "closed by the stand-in's own timer";
}

// ---------------------------------------------------------------- --ad-config

std::string TempFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. An existing file of that name is overwritten.
    std::ofstream(path) << text;
    return path;
}

TEST(AdConfigFlagTest, DefaultsWithoutAFileAndClearErrorsForABadOne) {
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        // A part of the expected message; the "--ad-config " prefix is checked separately for
        // every failing case.
        std::string errorHas;
    };
    // TempFile runs while the array is built, so the files exist before the loop starts. The
    // custom case must stay at index 2, where the checks after the loop pick it up.
    const Case cases[] = {
        {"no flag", "", true, ""},
        {"repository file", std::string(TRAILTOWN_CONTENT_DIR) + "/resources/AdNetworkSimulator.json", true,
         ""},
        {"custom", TempFile("ad-ok.json", R"({"seed": 7, "rewarded": {"fillRate": 0.25}})"), true, ""},
        {"missing", "/nonexistent/ads.json", false, "/nonexistent/ads.json: cannot be read"},
        {"not json", TempFile("ad-bad.json", "{seed: 7"), false, "not valid JSON"},
        {"out of range", TempFile("ad-range.json", R"({"banner": {"fillRate": 2}})"), false,
         "banner.fillRate: out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkSimulatorConfigResult r = AdNetworkSimulatorConfigForFlag(c.file);
        EXPECT_EQ(r.config.has_value(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            // A prefix test: the message has to start with the flag's name, so that the user sees
            // which argument was wrong.
            EXPECT_EQ(r.error.rfind("--ad-config ", 0), 0u) << r.error;
            EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        }
    }
    AdNetworkSimulatorConfigResult custom = AdNetworkSimulatorConfigForFlag(cases[2].file);
    ASSERT_TRUE(custom.config);
    EXPECT_EQ(custom.config->seed, 7u);
    EXPECT_EQ(custom.config->rewarded.fillRate, 0.25);
    // The custom file sets only the seed and the rewarded fill rate, so what it leaves out must
    // keep the built-in default.
    EXPECT_EQ(custom.config->interstitial.fillRate, AdNetworkSimulatorConfig{}.interstitial.fillRate);
    EXPECT_EQ(AdNetworkSimulatorConfigForFlag("").config->seed, AdNetworkSimulatorConfig{}.seed);
}

}  // namespace
}  // namespace adoverlaytest
