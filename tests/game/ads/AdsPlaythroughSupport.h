// The real "GamePlay" scene with everything the program puts around it: the publisher SDK over the
// simulated ad network, the overlay that draws the ads, the ad and analytics glue. The settings
// server is out of reach, as in the program's own end-to-end runs, so the packaged ad units stand.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StandInVendors.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadingMode.h"
#include "game/ads/AdsGlue.h"
#include "game/board/colorPoint_Manager.h"
#include "game/crowd/Crowd.h"
#include "platform/adoverlay/AdOverlay.h"
#include "platform/analytics/standin/AnalyticsRecorder.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/RegisterSdk.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdsManagerImpl.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraConstants.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/SingularAdDataSender.h"
#include "tests/game/support/EconomyTestSupport.h"

namespace adstest {

using engine::PlayerPrefs;
using gametest::At;
using gametest::CentreOf;
using platform::mediation::AdFormat;
using trailtown::GameController;
using trailtown::LivesManager;

// Not a valid address, so the fetch fails at once instead of after a network round trip.
inline constexpr const char* UNREACHABLE_SETTINGS_SERVER = "http://offline settings server";

inline void ResetSdk() {
    Brisko::AdsManagerImpl::Reset();
    Brisko::Halcyra::initializationStatus = Brisko::InitializationStatus::NotInitialized;
    Brisko::Halcyra::OnHalcyraInitialized.Clear();
    Brisko::SingularAdDataSender::IS_COUNT = 0;
    Brisko::SingularAdDataSender::RV_COUNT = 0;
    Brisko::HalcyraSettings::SetInstance(nullptr);  // the packaged asset, read afresh
    Brisko::HalcyraConstants::SetSettingsServerBaseUrl(UNREACHABLE_SETTINGS_SERVER);
    engine::Application::ResetLaunch();
    engine::Application::ClearAfterFirstSceneLoadHooks();
}

class AdsPlaythrough : public gametest::GameTest {
protected:
    void SetUp() override {
        // Frames here take no real time: a notification from a thread could come any number of frames
        // late. Polled, it comes in the frame it is due, as a recording of the play needs.
        threading_ = engine::ProgramThreadingMode();
        engine::SetProgramThreadingMode(engine::ThreadingMode::Polled);
        trailtown::RegisterAdsGlueTypes();  // before the game tests' inert stand-ins
        ResetSdk();
        GameTest::SetUp();
        trailtown::StandInVendors standIns = trailtown::MakeStandInVendors(*world, {});
        Brisko::VendorSdks vendors = std::move(standIns.vendors);
        standIn_ = standIns.mediation;
        overlay_ = platform::adoverlay::InstallAdOverlay(*world, standIn_);
        trailtown::InstallAdsGlue({analytics_, vendors.social});
        Brisko::RegisterSdk(std::move(vendors));
    }
    void TearDown() override {
        GameTest::TearDown();
        ResetSdk();
        Brisko::Vendors::Install({});
        Brisko::Halcyra::SetAdsManagerEntry({});
        Brisko::HalcyraConstants::SetSettingsServerBaseUrl("");
        trailtown::InstallAdsGlue({});
        engine::SetProgramThreadingMode(threading_);
    }

    bool IdleUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Idle();
        }
        return done();
    }
    static const Brisko::AdSettings& Units() { return *Brisko::HalcyraSettings::AdSettings(); }
    bool RewardedReady() const { return standIn_->IsRewardedAdReady(Units().AOS_RV_AdUnitID); }
    bool InterstitialReady() const { return standIn_->IsInterstitialReady(Units().AOS_IS_AdUnitID); }
    std::optional<AdFormat> OnScreen() const { return overlay_->FullscreenFormat(); }
    double Now() const { return world->time.realtimeSinceStartup; }

    // Sits through a showing ad until its close button is there, then taps it.
    void CloseTheAd() {
        ASSERT_TRUE(IdleUntil([&] { return overlay_->CloseVisible(); }, 600));
        TapPixel(overlay_->CloseScreenRect().Center());
        ASSERT_FALSE(OnScreen()) << "the close button did not close the ad";
    }
    // Until the scene has reloaded under a new controller.
    bool Reloaded(const GameController* before) {
        return IdleUntil([&] { return GameController::instance && GameController::instance.Get() != before; },
                         200);
    }
    // The first board: one crowd, a straight road through its paint point to its parking.
    void WinTheFirstBoard() {
        DrawTrail(At(0, -7.5f), {At(0, 0), At(0, 7.8f)});
        ASSERT_TRUE(IdleUntil([] { return GameController::instance->WinPanel->ActiveSelf(); }, 1500));
    }
    // For boards whose crowds each have a lane of their own: straight to the paint point, then on to
    // the parking.
    void WinByStraightTrails() {
        for (trailtown::Crowd* crowd : Crowds()) {
            ASSERT_TRUE(crowd && crowd->linkedParking);
            trailtown::colorPoint_Manager* paint = nullptr;
            for (auto* p : world->FindObjectsOfType<trailtown::colorPoint_Manager>())
                if (p->colorType == crowd->colorType && p->gameObject->ActiveInHierarchy()) paint = p;
            ASSERT_TRUE(paint);
            engine::Vector3 from = crowd->transform->GetPosition(), via = paint->transform->GetPosition(),
                            to = crowd->linkedParking->transform->GetPosition();
            DrawTrail(At(from.x, from.z), {At(via.x, via.z), At(to.x, to.z)});
        }
        ASSERT_TRUE(IdleUntil([] { return GameController::instance->WinPanel->ActiveSelf(); }, 1500));
    }
    std::vector<std::string> Progression(const char* status) const {
        std::vector<std::string> names;
        for (const auto& r : analytics_->Log().Records("progression"))
            if (std::get<std::string>(*r.Find("status")) == status) names.push_back(r.name);
        return names;
    }

    std::shared_ptr<platform::mediation::MediationStandIn> standIn_;
    engine::ThreadingMode threading_ = engine::ThreadingMode::Threaded;
    platform::adoverlay::AdOverlay* overlay_ = nullptr;
    std::shared_ptr<platform::analytics::AnalyticsRecorder> analytics_ =
        std::make_shared<platform::analytics::AnalyticsRecorder>();
};

}  // namespace adstest
