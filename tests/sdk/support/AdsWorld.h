// The ads manager against the scripted mediation stand-in, without the bootstrap: the mediation SDK
// is marked ready by the test, the settings fetch completes at once (or when the test says), and the
// clock moves only in Step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/AdsManagerImpl.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/VendorSdks.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TimelineVendors.h"

namespace sdk_test {

inline const std::string AD_IS_UNIT = "unit-interstitial";
inline const std::string AD_RV_UNIT = "unit-rewarded";
inline const std::string AD_BN_UNIT = "unit-banner";

using platform::mediation::AdFormat;

class AdsWorld : public ::testing::Test {
protected:
    AdsWorld() : scope_(Brisko::LogLevel::Debug) {}

    void SetUp() override {
        ads().AOS_IS_AdUnitID = AD_IS_UNIT;
        ads().AOS_RV_AdUnitID = AD_RV_UNIT;
        ads().AOS_BN_AdUnitID = AD_BN_UNIT;
        Brisko::Vendors::Install({mediation_, attribution_, nullptr});
        Brisko::AdsManagerImpl::Reset();
        Brisko::AdsManagerImpl::SetAppSettingsFetch(
            [this](Brisko::Platform platform, std::string bundleId, std::function<void()> done) {
                fetches_.push_back({platform, std::move(bundleId)});
                if (holdFetch_) {
                    pendingFetch_ = std::move(done);
                } else {
                    done();
                }
            });
        engine::Application::SetBundleIdentifier("com.trailtown.game");
        world_.BeginEmptyScene("GamePlay");
    }
    void TearDown() override {
        Brisko::AdsManagerImpl::Reset();
        Brisko::Vendors::Install({});
    }

    Brisko::AdSettings& ads() { return *scope_.settings->adSettings; }

    // The mediation SDK is ready, then the game asks for the ads manager.
    void Start(Brisko::AdType types = Brisko::AdType::All) {
        mediation_->FireSdkInitialized();
        Brisko::AdsManager::Initialize(types);
    }
    // Start and run through the creation pauses.
    void StartAndSettle(Brisko::AdType types = Brisko::AdType::All) {
        Start(types);
        Step(0.25f, 20);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_.Step(dt);
    }
    // Steps until real time reaches `t` (quarter-second frames, so sums stay exact).
    void StepTo(double t) {
        while (Now() + 1e-6 < t)
            world_.Step(0.25f);
    }
    double Now() const { return world_.time.realtimeSinceStartup; }

    int CallCount(const std::string& call) const {
        int n = 0;
        for (const std::string& c : mediation_->Calls())
            n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> HalcyraLines() const {
        std::vector<std::string> out;
        for (const std::string& m : capture_.Messages())
            if (m.rfind("[HALCYRA]", 0) == 0) out.push_back(m);
        return out;
    }
    // The ad object's unit has an ad ready.
    void Loaded(AdFormat format) {
        mediation_->FireLoaded(format, format == AdFormat::Interstitial ? AD_IS_UNIT : AD_RV_UNIT);
    }

    struct Fetch {
        Brisko::Platform platform;
        std::string bundleId;
    };

    SettingsScope scope_;
    engine::Log::Capture capture_;
    engine::World world_;
    std::shared_ptr<platform::mediation::MediationStandIn> mediation_ =
        std::make_shared<platform::mediation::MediationStandIn>(platform::mediation::MediationMode::Scripted);
    std::shared_ptr<TimelineAttribution> attribution_ = std::make_shared<TimelineAttribution>();
    std::vector<Fetch> fetches_;
    bool holdFetch_ = false;
    std::function<void()> pendingFetch_;
};

}  // namespace sdk_test
