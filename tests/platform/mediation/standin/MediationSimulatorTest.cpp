// The ad-mediation stand-in: the simulated network (fill, latency, errors, revenue, showing state,
// ready notification on a background thread, or in the step when polled) and the scripted mode in which
// nothing fires by itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/mediation/standin/MediationStandIn.h"

namespace {

using namespace platform::mediation;

// Drives MediationStandIn by its simulated clock and compares the notifications it sends with
// expected lists. Advance moves that clock by the seconds given, and Advance(0) delivers what is
// already due. Most simulator tests attach a Recorder, call the SDK, advance and then compare
// Take(); the scripted test fires the notifications itself, and the last tests parse
// configurations. The latencies set here, 1 s to initialize, 0.5 s to load and 5 s of showing, are
// what the numbers passed to Advance add up to, so changing one means changing the tests.
AdNetworkSimulatorConfig Config() {
    AdNetworkSimulatorConfig c;
    c.initializationLatencySeconds = 1.0;
    c.interstitial.loadLatencySeconds = 0.5;
    c.rewarded.loadLatencySeconds = 0.5;
    c.banner.loadLatencySeconds = 0.5;
    c.showSeconds = 5.0;
    return c;
}

// Everything the stand-in announces, as "notification unit [detail]".
class Recorder {
public:
    // The subscriptions hold this object's address, so it must neither move nor be gone while
    // notifications can still arrive. The tests declare it after the SDK and fire nothing once it
    // is destroyed.
    explicit Recorder(MediationSdk& sdk) {
        auto ad = [this](const char* what) {
            // The inner lambda keeps the pointer, not the text, so the text has to live as long as
            // the subscription. Literals do; joined names are kept alive by Concat.
            return [this, what](const std::string& unit, const AdInfo& info) {
                lines.push_back(std::string(what) + " " + unit + " " + info.adFormat);
                // Only a notification with revenue in its name adds to the sum. The loaded and
                // displayed ones carry an AdInfo too, and would otherwise count the same ad
                // several times.
                revenue += std::string(what).find("revenue") != std::string::npos ? info.revenue : 0;
            };
        };
        auto error = [this](const char* what) {
            return [this, what](const std::string& unit, const ErrorInfo& e) {
                lines.push_back(std::string(what) + " " + unit + " " + ErrorCodeName(e.code));
            };
        };
        // Both elements of the list must have one type, so the second pair names the common base
        // pointer instead of letting the rewarded type be deduced.
        for (auto [n, name] :
             {std::pair{&sdk.interstitial, "inter"},
              std::pair<FullscreenAdNotifications*, const char*>{&sdk.rewarded, "rewarded"}}) {
            n->loaded.Subscribe(ad(Concat(name, ".loaded")));
            n->loadFailed.Subscribe(error(Concat(name, ".loadFailed")));
            n->displayed.Subscribe(ad(Concat(name, ".displayed")));
            n->hidden.Subscribe(ad(Concat(name, ".hidden")));
            n->revenuePaid.Subscribe(ad(Concat(name, ".revenue")));
            // A structured binding can't be captured by its plain name in C++17, so the capture
            // makes a copy of it.
            n->displayFailed.Subscribe([this, name = name](const std::string& unit, const ErrorInfo& e,
                                                           const AdInfo&) {
                lines.push_back(std::string(name) + ".displayFailed " + unit + " " + ErrorCodeName(e.code));
            });
        }
        sdk.rewarded.receivedReward.Subscribe(
            [this](const std::string& unit, const Reward& r, const AdInfo&) {
                lines.push_back("rewarded.reward " + unit + " " + r.label + " " + std::to_string(r.amount));
            });
        sdk.banner.loaded.Subscribe(ad("banner.loaded"));
        sdk.banner.loadFailed.Subscribe(error("banner.loadFailed"));
        sdk.banner.revenuePaid.Subscribe(ad("banner.revenue"));
        sdk.sdkInitialized.Subscribe([this](const SdkConfiguration&) {
            // Kept so that a test can tell whether the notification came from another thread.
            readyThread = std::this_thread::get_id();
            lines.push_back("initialized");
        });
    }
    // Hands over the lines and leaves an empty list, so each call returns only what arrived since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    // No lock guards this list. A test that fires from another thread has to join it before
    // reading, as the scripted one does.
    std::vector<std::string> lines;
    double revenue = 0;
    std::thread::id readyThread;

private:
    const char* Concat(const char* a, const char* b) {
        // A deque doesn't move its elements when one is added at the end. In a vector a short
        // string, stored inside the object itself, would move on growth and leave the earlier
        // c_str() pointers dangling.
        names_.push_back(std::string(a) + b);
        return names_.back().c_str();
    }
    std::deque<std::string> names_;
};

// Steps until `done` holds, as frames would; false when that did not happen within a bound far beyond
// any real slowness.
template <class Done>
bool AdvanceUntil(MediationStandIn& sdk, Done done) {
    // Real time, not simulated, because the wait is for a real thread to get its turn.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        // Zero seconds: due notifications are handed out but no further latency runs off while
        // waiting.
        sdk.Advance(0);
        std::this_thread::yield();
    }
    // Asked once more, since the condition may have come true during the last step before the
    // limit.
    return done();
}

// Runs each of its tests twice, once with the ready notification on its own thread and once
// polled.
class ReadyNotification : public testing::TestWithParam<engine::ThreadingMode> {
protected:
    engine::ThreadingMode Mode() const { return GetParam(); }
};

TEST_P(ReadyNotification, ComesAfterItsLatencyFromABackgroundThreadOrInTheStepWhenPolled) {
    MediationStandIn sdk(MediationMode::Simulated, Config(), Mode());
    // firedOn is a plain variable, but it is written before this atomic flag is set and read only
    // after the flag was seen, which orders the two threads.
    std::atomic<bool> fired{false};
    std::thread::id firedOn;
    sdk.sdkInitialized.Subscribe([&](const SdkConfiguration&) {
        firedOn = std::this_thread::get_id();
        fired = true;
    });
    sdk.InitializeSdk({"i", "r", "b"});
    EXPECT_EQ(sdk.InitializedAdUnits(), (std::vector<std::string>{"i", "r", "b"}));
    // 0.9 s of the 1.0 s latency: still too early. The 0.1 s below completes it.
    sdk.Advance(0.9);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(fired);
    sdk.Advance(0.1);
    // Checked before the loop that follows, whose own steps would hide a polled notification that
    // came one step late. A threaded one may still be on its way here, so nothing is asked of it.
    if (Mode() == engine::ThreadingMode::Polled) {
        EXPECT_TRUE(fired) << "polled, it fires in the step it is due";
    }
    ASSERT_TRUE(AdvanceUntil(sdk, [&] { return fired.load(); }));
    EXPECT_TRUE(sdk.IsInitialized());
    // Compares two yes/no answers: the same thread is right exactly when the mode is Polled.
    EXPECT_EQ(firedOn == std::this_thread::get_id(), Mode() == engine::ThreadingMode::Polled);
}

// A ready notification that takes its time holds up no step: the steps go on while it runs (its thread
// waits for them; a step that waited for the thread would wait for ever, until the bound fails the test).
TEST_P(ReadyNotification, ASlowNotificationHoldsUpNoStep) {
    constexpr int STEPS_WHILE_RUNNING = 3;
    MediationStandIn sdk(MediationMode::Simulated, Config(), Mode());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> steps{0};
    std::atomic<bool> fired{false}, gaveUp{false};
    sdk.sdkInitialized.Subscribe([&](const SdkConfiguration&) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polled, the callback runs on the main thread inside a step, where waiting for further
        // steps could never end, so the first condition skips the loop. Threaded, it stays until
        // three steps were counted or the ten seconds are over.
        while (std::this_thread::get_id() != mainThread && steps < STEPS_WHILE_RUNNING && !gaveUp) {
            if (std::chrono::steady_clock::now() >= giveUp) gaveUp = true;
            std::this_thread::yield();
        }
        fired = true;
    });
    sdk.InitializeSdk({"i"});
    sdk.Advance(1.0);  // due
    ASSERT_TRUE(AdvanceUntil(sdk, [&] {
        // AdvanceUntil asks this before each step, so the count rises with the steps: the third
        // call comes after two Advance(0) and lets the waiting thread go.
        ++steps;
        return fired.load();
    }));
    EXPECT_FALSE(gaveUp) << "a step waited for the ready thread";
    EXPECT_TRUE(sdk.IsInitialized());
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadyNotification,
                         testing::Values(engine::ThreadingMode::Threaded, engine::ThreadingMode::Polled),
                         [](const auto& info) { return std::string(engine::ThreadingModeName(info.param)); });

TEST(MediationSimulator, FilledLoadShowAndAutomaticCloseWithReward) {
    MediationStandIn sdk(MediationMode::Simulated, Config());
    Recorder rec(sdk);
    sdk.LoadRewardedAd("r");
    // 0.4 s and then 0.1 s make up the load latency of 0.5 s.
    sdk.Advance(0.4);
    EXPECT_TRUE(rec.Take().empty()) << "answered only after the latency";
    sdk.Advance(0.1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rewarded.loaded r REWARDED"}));
    EXPECT_TRUE(sdk.IsRewardedAdReady("r"));

    sdk.ShowRewardedAd("r", "level_end");
    EXPECT_TRUE(rec.Take().empty()) << "notifications follow the call, they do not happen inside it";
    // The state changes inside the call, while the displayed and revenue lines wait for the next
    // step.
    ASSERT_TRUE(sdk.Showing());
    EXPECT_EQ(sdk.Showing()->ad.placement, "level_end");
    EXPECT_FALSE(sdk.IsRewardedAdReady("r")) << "a shown ad is used up";
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"rewarded.displayed r REWARDED", "rewarded.revenue r REWARDED"}));
    EXPECT_DOUBLE_EQ(rec.revenue, Config().rewarded.revenuePerImpression);

    // Advance(0) used up no showing time, so 4.9 + 0.1 reaches the 5 s at which the ad closes by
    // itself. The reward comes before the hidden notification.
    sdk.Advance(4.9);
    EXPECT_TRUE(rec.Take().empty());
    sdk.Advance(0.1);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"rewarded.reward r coins 1", "rewarded.hidden r REWARDED"}));
    EXPECT_FALSE(sdk.Showing());
}

TEST(MediationSimulator, ClosedEarlyByTheDisplayGrantsNoRewardAndCancelsTheTimer) {
    MediationStandIn sdk(MediationMode::Simulated, Config());
    Recorder rec(sdk);
    sdk.LoadRewardedAd("r");
    sdk.Advance(0.5);
    sdk.ShowRewardedAd("r");
    // One of the five seconds of showing passes, which leaves the closing timer running.
    sdk.Advance(1);
    rec.Take();
    EXPECT_TRUE(sdk.CloseFullscreenAd(false));
    // No Advance in between: closing by hand notifies inside the call, unlike showing. The false
    // passed above is why no reward line precedes this one.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rewarded.hidden r REWARDED"}));
    EXPECT_FALSE(sdk.CloseFullscreenAd(true)) << "nothing is showing any more";
    // Well past the 4 s the timer had left, so a timer that survived the close would show up here.
    sdk.Advance(10);
    EXPECT_TRUE(rec.Take().empty());
}

TEST(MediationSimulator, ShowFailuresAreDisplayFailedNotifications) {
    MediationStandIn sdk(MediationMode::Simulated, Config());
    Recorder rec(sdk);
    // Nothing was loaded, so the show is refused, and the refusal too arrives only with the next
    // step.
    sdk.ShowInterstitial("i");
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"inter.displayFailed i FullscreenAdNotReady"}));

    sdk.LoadInterstitial("i");
    sdk.LoadRewardedAd("r");
    sdk.Advance(0.5);
    sdk.ShowInterstitial("i");
    sdk.ShowRewardedAd("r");
    sdk.Advance(0);
    std::vector<std::string> lines = rec.Take();
    // Only the last line matters; the ones before it belong to the interstitial that did get
    // shown.
    EXPECT_EQ(lines.back(), "rewarded.displayFailed r FullscreenAdAlreadyShowing");
    EXPECT_TRUE(sdk.IsRewardedAdReady("r")) << "a refused show keeps the ad";
}

TEST(MediationSimulator, UnfilledLoadsFailWithTheConfiguredCodeAndASeedRepeatsTheFills) {
    AdNetworkSimulatorConfig c = Config();
    // A rate of 0 fills no load, so the result doesn't hang on the seed.
    c.interstitial.fillRate = 0;
    c.interstitial.errorCode = static_cast<std::int32_t>(ErrorCode::NetworkTimeout);
    MediationStandIn empty(MediationMode::Simulated, c);
    Recorder rec(empty);
    empty.LoadInterstitial("i");
    empty.LoadInterstitial("i");  // one request at a time
    empty.Advance(0.5);
    // One line for two calls: the second load joined the request already under way.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"inter.loadFailed i NetworkTimeout"}));
    EXPECT_FALSE(empty.IsInterstitialReady("i"));

    auto fills = [](std::uint32_t seed) {
        AdNetworkSimulatorConfig half = Config();
        half.seed = seed;
        half.interstitial.fillRate = 0.5;
        MediationStandIn sdk(MediationMode::Simulated, half);
        std::string pattern;
        sdk.interstitial.loaded.Subscribe([&](const std::string&, const AdInfo&) { pattern += 'F'; });
        sdk.interstitial.loadFailed.Subscribe([&](const std::string&, const ErrorInfo&) { pattern += '-'; });
        for (int i = 0; i < 40; ++i) {
            sdk.LoadInterstitial("i");
            sdk.Advance(0.5);
            // A filled ad is shown and closed, so the next pass starts with nothing ready and
            // nothing showing.
            if (sdk.IsInterstitialReady("i")) {
                sdk.ShowInterstitial("i");
                sdk.Advance(0);
                sdk.CloseFullscreenAd(true);
            }
        }
        return pattern;
    };
    std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    // Equal patterns alone would prove little if all loads went the same way, so both outcomes
    // must occur.
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

TEST(MediationSimulator, BannerLoadsPaysWhileShownRefreshesAndStopsWhenDestroyed) {
    AdNetworkSimulatorConfig c = Config();
    c.bannerRefreshSeconds = 10;
    MediationStandIn sdk(MediationMode::Simulated, c);
    Recorder rec(sdk);
    sdk.CreateBanner("b", BannerPosition::TopCenter);
    EXPECT_EQ(sdk.Banner("b").position, BannerPosition::TopCenter);
    EXPECT_FALSE(sdk.Banner("b").shown);
    // The banner loads while still hidden, so there is a loaded line but no revenue.
    sdk.Advance(0.5);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"banner.loaded b BANNER"})) << "hidden: no impression";
    sdk.ShowBanner("b");
    // The first load came at 0.5 s and the refresh period is 10 s, so these ten seconds hold
    // exactly one refresh.
    sdk.Advance(10);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"banner.loaded b BANNER", "banner.revenue b BANNER"}));
    sdk.HideBanner("b");
    EXPECT_FALSE(sdk.Banner("b").shown);
    sdk.DestroyBanner("b");
    EXPECT_FALSE(sdk.Banner("b").created);
    // Time for ten refresh periods, all of them silent now that the banner is destroyed.
    sdk.Advance(100);
    EXPECT_TRUE(rec.Take().empty());
}

TEST(MediationScripted, NothingFiresByItselfAndTheTestFiresFromAnyThread) {
    MediationStandIn sdk(MediationMode::Scripted, Config());
    Recorder rec(sdk);
    sdk.InitializeSdk({"i"});
    sdk.LoadInterstitial("i");
    sdk.CreateBanner("b", BannerPosition::BottomCenter);
    // Far beyond all latencies of Config(), which have no effect in this mode.
    sdk.Advance(1000);
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_FALSE(sdk.IsInitialized());

    // Joined at once, so the recorder's line and thread id are written before they are read below.
    std::thread([&] { sdk.FireSdkInitialized(); }).join();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_NE(rec.readyThread, std::this_thread::get_id());
    // Firing also changes the state the SDK reports: loaded makes the ad ready, and hidden ends
    // the showing.
    sdk.FireLoaded(AdFormat::Interstitial, "i");
    EXPECT_TRUE(sdk.IsInterstitialReady("i"));
    sdk.ShowInterstitial("i");
    EXPECT_TRUE(sdk.Showing());
    sdk.FireHidden(AdFormat::Interstitial, "i");
    EXPECT_FALSE(sdk.Showing());
    // No displayed line, although the ad was shown: nobody fired one.
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"initialized", "inter.loaded i INTER", "inter.hidden i INTER"}));
    // The log holds the calls an app makes. Fire functions, Advance and questions such as
    // IsInterstitialReady don't appear in it.
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"InitializeSdk", "LoadInterstitial", "CreateBanner",
                                                     "ShowInterstitial"}));
}

// A code without a name comes back as its digits, so a log line built from it still tells which
// one it was.
TEST(MediationErrorCodes, NamedCodesAndNumbersOtherwise) {
    EXPECT_EQ(ErrorCodeName(204), "NoFill");
    EXPECT_EQ(ErrorCodeName(-1009), "NoNetwork");
    EXPECT_EQ(ErrorCodeName(12345), "12345");
}

struct ConfigCase {
    const char* json;
    const char* errorPart;  // nullptr: valid
};

class SimulatorConfigParse : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(SimulatorConfigParse, AcceptsOrNamesTheFault) {
    auto result = ParseAdNetworkSimulatorConfig(GetParam().json, "sim.json");
    if (!GetParam().errorPart) {
        EXPECT_TRUE(result.config) << result.error;
        return;
    }
    EXPECT_FALSE(result.config);
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
    // The error starts with the source name given to the parser, which tells the reader which file
    // to open.
    EXPECT_EQ(result.error.rfind("sim.json", 0), 0u) << result.error;
}

// Misspelled members such as showSecond are errors rather than ignored, since otherwise the
// default would quietly apply. The valid row with errorCode -1000 shows that negative codes are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorConfigParse,
    ::testing::Values(
        ConfigCase{"{}", nullptr},
        ConfigCase{R"({"seed":3,"rewarded":{"fillRate":0.25,"errorCode":-1000,"networkName":"N"}})", nullptr},
        ConfigCase{"{", "not valid JSON"}, ConfigCase{"[]", "expected an object"},
        ConfigCase{R"({"rewarded":{"fillRate":1.5}})", "rewarded.fillRate: out of range"},
        ConfigCase{R"({"banner":{"loadLatencySeconds":-1}})", "banner.loadLatencySeconds"},
        ConfigCase{R"({"interstitial":{"errorCode":"NoFill"}})", "expected an integer"},
        ConfigCase{R"({"showSecond":3})", "showSecond: unknown member"},
        ConfigCase{R"({"interstitial":{"fill":1}})", "interstitial.fill: unknown member"}));

TEST(SimulatorConfigValues, ReadMembersAndKeepDefaultsForTheRest) {
    auto result = ParseAdNetworkSimulatorConfig(
        R"({"seed":3,"showSeconds":0,"rewarded":{"fillRate":0.25,"revenuePerImpression":0.5}})", "x");
    ASSERT_TRUE(result.config);
    EXPECT_EQ(result.config->seed, 3u);
    // Zero is a value of its own and isn't taken for a missing member.
    EXPECT_EQ(result.config->showSeconds, 0);
    // 0.25 and 0.5 are exact in binary, so plain equality is enough.
    EXPECT_EQ(result.config->rewarded.fillRate, 0.25);
    EXPECT_EQ(result.config->rewarded.revenuePerImpression, 0.5);
    EXPECT_EQ(result.config->interstitial.fillRate, 1.0) << "the default fills";
    // The configuration in the content directory has to pass the same strict parser.
    EXPECT_TRUE(
        LoadAdNetworkSimulatorConfig(TRAILTOWN_CONTENT_DIR "/resources/AdNetworkSimulator.json").config);
}

}  // namespace
