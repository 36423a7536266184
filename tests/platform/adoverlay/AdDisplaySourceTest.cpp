// The overlay draws any mediation SDK that implements AdDisplaySource, not only the stand-in: a
// fake source shows ads through the hook it is given and sees each tap come back to it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adoverlay/AdOverlay.h"
#include "platform/mediation/AdDisplaySource.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace uitest;
using namespace platform::mediation;
using platform::adoverlay::AdOverlay;

// Stands in for a mediation SDK and records the calls the overlay makes on it, so the tests can
// compare them in order. Installing the overlay gives the source a display hook. Ads, banners and
// the debugger are announced through that hook, and taps come back as calls to the source. The
// overlay drops a full-screen ad only when the source reports it closed, so closing makes a full
// round trip: tap, CloseFullscreenAd, FullscreenClosed.
class FakeSource final : public AdDisplaySource {
public:
    void SetDisplayHook(std::shared_ptr<DisplayHook> h) override { hook = std::move(h); }
    bool CloseFullscreenAd(bool watchedToEnd) override {
        // Recorded before the check below, so even a close with no ad showing leaves a trace.
        calls.push_back(watchedToEnd ? "close watched" : "close");
        if (!showing) return false;
        // The format is copied out and the state cleared before the hook is told, so a callback
        // that asks the source already finds no ad showing.
        AdFormat format = *showing;
        showing.reset();
        hook->FullscreenClosed(format, {});
        return true;
    }
    bool GrantReward() override {
        calls.push_back("grant");
        // An empty optional never equals a value, so this is false with no ad as well as for
        // another format. The ad stays open: granting and closing are separate calls.
        return showing == AdFormat::Rewarded;
    }
    bool ClickFullscreenAd() override {
        calls.push_back("click");
        return showing.has_value();
    }
    void ClickBanner(const std::string& adUnitId) override { calls.push_back("banner " + adUnitId); }
    bool IsInitialized() const override { return true; }
    std::vector<AdUnitStatus> AdUnitStatuses() const override {
        return {{"rv-unit", AdFormat::Rewarded, AdUnitState::Loaded, {}},
                {"spare-unit", std::nullopt, AdUnitState::NotRequested, {}}};
    }

    void Show(AdFormat format) {
        // Set before the hook is told, so the source already counts the ad as showing if the
        // overlay calls back at once.
        showing = format;
        hook->FullscreenShown(format, {});
    }

    std::shared_ptr<DisplayHook> hook;
    std::optional<AdFormat> showing;
    std::vector<std::string> calls;
};

class AdDisplaySourceTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        W().BeginEmptyScene("Board");
        overlay_ = platform::adoverlay::InstallAdOverlay(W(), source_);
    }
    void TearDown() override {
        // The base fixture is taken down while this fixture still holds the source; its reference
        // is dropped only afterwards.
        UiTest::TearDown();
        source_.reset();
    }
    void Idle(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 5.2 / 0.05 gives 104 steps even if the
        // division lands just below 104.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            InputFrame f;
            f.deltaTime = 0.05f;
            f.pointerX = 5;
            f.pointerY = 700;
            Input::SetFrame(f);
            Step(0.05f);
        }
    }
    // This overload hides the base class's Tap, which is why the call inside names UiTest.
    void Tap(engine::ui::UiRect rect) {
        Vector2 c = rect.Center();
        UiTest::Tap(c.x, c.y);
    }

    std::shared_ptr<FakeSource> source_ = std::make_shared<FakeSource>();
    AdOverlay* overlay_ = nullptr;
};

TEST_F(AdDisplaySourceTest, TheOverlayIsTheSourcesDisplayAndHandsItEveryTap) {
    ASSERT_TRUE(source_->hook) << "installing makes the overlay the source's display";
    EXPECT_TRUE(source_->hook->ClosesFullscreenAds());

    source_->Show(AdFormat::Rewarded);
    EXPECT_EQ(overlay_->FullscreenFormat(), AdFormat::Rewarded);
    EXPECT_TRUE(overlay_->PressCallToAction());
    // Long enough for the rewarded countdown to run out, after which the reward is granted and the
    // close button appears.
    Idle(5.2);
    ASSERT_TRUE(overlay_->CloseVisible());
    Tap(overlay_->CloseScreenRect());
    EXPECT_FALSE(overlay_->FullscreenFormat()) << "closed by the source's own notification";
    // The last entry is a plain close, not a watched one: the reward already went through
    // GrantReward, so the close tap passes false.
    EXPECT_EQ(source_->calls, (std::vector<std::string>{"click", "grant", "close"}));

    source_->calls.clear();
    // The source has no banner of its own here: the hook's message alone is enough for the overlay
    // to place one that can be tapped.
    source_->hook->BannerChanged("banner-unit", {.created = true, .shown = true, .loaded = true});
    Tap(overlay_->BannerScreenRect("banner-unit"));
    EXPECT_EQ(source_->calls, (std::vector<std::string>{"banner banner-unit"}));

    source_->hook->DebuggerShown();
    // One line for the SDK's state, then one for each unit. The spare unit has no format and is
    // listed as unused.
    EXPECT_EQ(overlay_->DebuggerLines(),
              (std::vector<std::string>{"SDK initialized", "Rewarded  rv-unit  loaded",
                                        "(unused)  spare-unit  not requested"}));
}

// The SDK on top may hand the debugger lines of its own (its self-check); they follow the ad units,
// are asked again while the debugger shows, and are clipped like the units.
TEST_F(AdDisplaySourceTest, TheDebuggerShowsTheLinesTheSdkHandsTheSourceBelowTheAdUnits) {
    std::vector<DiagnosticsLine> lines = {{DiagnosticsState::Heading, "Self-check: waiting"}};
    // The provider captures the list by reference, so later changes to it reach the overlay
    // without setting the provider again.
    source_->SetDiagnosticsLinesProvider([&lines] { return lines; });
    source_->hook->DebuggerShown();
    EXPECT_EQ(overlay_->DebuggerLines(),
              (std::vector<std::string>{"SDK initialized", "Rewarded  rv-unit  loaded",
                                        "(unused)  spare-unit  not requested", "Self-check: waiting"}));

    lines = {{DiagnosticsState::Heading, "Self-check: 1 OK, 0 WARN, 1 FAIL"},
             {DiagnosticsState::Ok, "OK    key: 86 characters"},
             {DiagnosticsState::Fail, "FAIL  settings server: not reached"}};
    // A single frame is enough to fetch the new text: 3 fixed lines and 3 from the provider make
    // 6.
    Idle(0.05);
    EXPECT_EQ(overlay_->DebuggerLines().size(), 6u) << "redrawn while it shows";
    EXPECT_EQ(overlay_->DebuggerLines().back(), "FAIL  settings server: not reached");

    lines.clear();
    for (int i = 0; i < 36; ++i)
        lines.push_back({DiagnosticsState::Ok, "line " + std::to_string(i)});
    Idle(0.05);
    const std::vector<std::string> shown = overlay_->DebuggerLines();
    // Of the 36 lines, 31 are shown, at indices 3 to 33, and the 32nd row sums up the rest: 36 -
    // 31 = 5.
    ASSERT_EQ(shown.size(), 3u + 32u);
    EXPECT_EQ(shown[3], "line 0");
    EXPECT_EQ(shown[33], "line 30");
    EXPECT_EQ(shown.back(), "... and 5 more");
}

}  // namespace
