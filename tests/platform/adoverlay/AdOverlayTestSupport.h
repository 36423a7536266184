// A hand-driven world with the ad presenter on a simulated (or scripted) mediation stand-in, a
// notification log in firing order and a probe that counts presses reaching the board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "platform/adoverlay/AdOverlay.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace adoverlaytest {

using namespace uitest;
using namespace platform::mediation;
using platform::adoverlay::AdOverlay;
using platform::adoverlay::AdOverlayOptions;

// The ids also turn up in log and debugger lines, such as "banner.clicked banner-unit", so
// changing one changes the expected texts.
inline const std::string INTER = "inter-unit";
inline const std::string REWARDED = "rewarded-unit";
inline const std::string BANNER = "banner-unit";

// How game code tells a board press from a UI press.
class BoardProbe : public Component {
public:
    int presses = 0;
    void Update() override {
        // Counts the frame in which the button goes down, not the frames it is held, and skips it
        // when the pointer is over UI.
        if (Input::GetMouseButtonDown(0) && !engine::ui::IsPointerOverUi()) ++presses;
    }
};

// The load latencies of 0.2 s must stay below the 0.3 s that LoadAndShow waits, or its readiness
// checks fail.
inline AdNetworkSimulatorConfig FastConfig() {
    AdNetworkSimulatorConfig c;
    c.initializationLatencySeconds = 0.1;
    c.interstitial.loadLatencySeconds = 0.2;
    c.rewarded.loadLatencySeconds = 0.2;
    c.banner.loadLatencySeconds = 0.2;
    c.showSeconds = 5.0;  // the stand-in's own close timer, which the presenter must switch off
    c.bannerRefreshSeconds = 0;
    // Label and amount together form the log line "rewarded.reward coins 25" that the tests count.
    c.rewardLabel = "coins";
    c.rewardAmount = 25;
    return c;
}

class AdOverlayTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Needed because some tests run TearDown and SetUp again on the same fixture object, where
        // old lines would be counted again.
        log_.clear();
        W().BeginEmptyScene("Board");
        probe_ = W().CreateObject("Board")->AddComponent<BoardProbe>();
    }
    void TearDown() override {
        standIn_.reset();
        UiTest::TearDown();
    }

    void Start(MediationMode mode = MediationMode::Simulated, AdNetworkSimulatorConfig config = FastConfig(),
               AdOverlayOptions options = {}) {
        standIn_ = std::make_shared<MediationStandIn>(mode, config);
        PumpEveryFrame(W(), standIn_);
        overlay_ = platform::adoverlay::InstallAdOverlay(W(), standIn_, options);
        // Subscribes last, once the overlay is installed, and before a test can load anything, so
        // no notification is missed.
        Record();
    }

    using UiTest::Tap;
    // Real seconds without touching the screen, in frames of 0.05 s.
    void Idle(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.3 / 0.05 can come out just below 6, and
        // plain truncation would run 5 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            InputFrame f;
            f.deltaTime = 0.05f;
            f.pointerX = 5;  // over no banner position
            f.pointerY = 700;
            // The input has to be in place before the step that reads it.
            Input::SetFrame(f);
            Step(0.05f);
        }
    }
    // Taps the centre of the rectangle. Without the using-declaration above, this overload would
    // hide the base class's Tap(x, y).
    void Tap(engine::ui::UiRect rect) {
        Vector2 c = rect.Center();
        UiTest::Tap(c.x, c.y);
    }
    // A failed ASSERT leaves only this helper and the test runs on, so tests check the overlay's
    // state afterwards.
    void LoadAndShow(AdFormat format) {
        if (format == AdFormat::Rewarded) {
            standIn_->LoadRewardedAd(REWARDED);
            Idle(0.3);
            ASSERT_TRUE(standIn_->IsRewardedAdReady(REWARDED));
            standIn_->ShowRewardedAd(REWARDED);
        } else {
            standIn_->LoadInterstitial(INTER);
            Idle(0.3);
            ASSERT_TRUE(standIn_->IsInterstitialReady(INTER));
            standIn_->ShowInterstitial(INTER);
        }
    }
    // Compares whole lines, so a reward with another label or amount is not counted.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log_)
            n += l == line ? 1 : 0;
        return n;
    }
    // Full-screen notifications only, in firing order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const std::string& l : log_)
            if (l.find("loaded") == std::string::npos) out.push_back(l);
        return out;
    }

    std::shared_ptr<MediationStandIn> standIn_;
    // Set by Start and not owned here; the object lives in the world and dies with it.
    AdOverlay* overlay_ = nullptr;
    BoardProbe* probe_ = nullptr;
    std::vector<std::string> log_;

private:
    void Record() {
        for (auto [n, name] :
             {std::pair<FullscreenAdNotifications*, std::string>{&standIn_->interstitial, "inter"},
              std::pair<FullscreenAdNotifications*, std::string>{&standIn_->rewarded, "rewarded"}}) {
            // Builds one handler per notification. The handler copies the name, because the loop's
            // pair is gone by the time it fires; what points to a string literal and stays valid.
            auto add = [this, name = name](const char* what) {
                return [this, name, what](const std::string&, const AdInfo&) {
                    log_.push_back(name + "." + what);
                };
            };
            n->loaded.Subscribe(add("loaded"));
            n->displayed.Subscribe(add("displayed"));
            n->revenuePaid.Subscribe(add("revenue"));
            n->clicked.Subscribe(add("clicked"));
            n->hidden.Subscribe(add("hidden"));
        }
        // The reward notification carries a Reward as well, so it cannot use the shared handler
        // above.
        standIn_->rewarded.receivedReward.Subscribe(
            [this](const std::string&, const Reward& r, const AdInfo&) {
                log_.push_back("rewarded.reward " + r.label + " " + std::to_string(r.amount));
            });
        standIn_->banner.clicked.Subscribe(
            [this](const std::string& unit, const AdInfo&) { log_.push_back("banner.clicked " + unit); });
    }
};

}  // namespace adoverlaytest
