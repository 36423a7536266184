// A running world with the SDK registered against scripted stand-ins: the mediation SDK fires only
// when the test says, attribution and social record (and mark the log), the ads manager is a recorder
// unless the test asks for the real one.
// The clock is driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/RegisterSdk.h"
#include "sdk/ads/AdsManagerImpl.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/SingularAdDataSender.h"
#include "sdk/privacy/HalcyraPrivacy.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"
#include "tests/sdk/support/TimelineVendors.h"

namespace sdk_test {

inline const std::string IS_UNIT = "test-interstitial";
inline const std::string RV_UNIT = "test-rewarded";
inline const std::string BN_UNIT = "test-banner";

class SdkWorld : public ::testing::Test {
protected:
    explicit SdkWorld(Brisko::LogLevel level = Brisko::LogLevel::Info) : scope_(level) {}

    void SetUp() override {
        engine::PlayerPrefs::SetPath((dir_.Path() / "prefs.sqlite").string());
        engine::PlayerPrefs::DeleteAll();
        scope_.settings->adSettings->AOS_IS_AdUnitID = IS_UNIT;
        scope_.settings->adSettings->AOS_RV_AdUnitID = RV_UNIT;
        scope_.settings->adSettings->AOS_BN_AdUnitID = BN_UNIT;
        Brisko::Halcyra::OnHalcyraInitialized.Clear();
        Brisko::Halcyra::initializationStatus = Brisko::InitializationStatus::NotInitialized;
        Brisko::SingularAdDataSender::IS_COUNT = 0;
        Brisko::SingularAdDataSender::RV_COUNT = 0;
        Brisko::Privacy::HAS_ATT_CONSENT = true;
        Brisko::Privacy::CCPA_STRING.clear();
        Brisko::AdsManagerImpl::Reset();
        engine::Application::ResetLaunch();
        engine::Application::ClearAfterFirstSceneLoadHooks();
        world_.BeginEmptyScene("Splash");
    }
    void TearDown() override {
        Brisko::AdsManagerImpl::Reset();
        Brisko::Vendors::Install({});
        Brisko::Halcyra::SetAdsManagerEntry({});
        engine::Application::ClearAfterFirstSceneLoadHooks();
    }

    // RegisterSdk with the scripted stand-ins, then "the first scene has loaded". Unless asked for the
    // real ads manager, a recorder replaces the one RegisterSdk installs.
    void Launch(bool realAdsManager = false) {
        Brisko::RegisterSdk({mediation_, attribution_, social_});
        if (!realAdsManager)
            Brisko::Halcyra::SetAdsManagerEntry({[] { Mark("ads:PrepareManager"); },
                                                 [](Brisko::AdType t) {
                                                     Mark("ads:Initialize(" +
                                                          std::to_string(static_cast<int>(t)) + ")");
                                                 }});
        engine::Application::RunAfterFirstSceneLoadHooks();
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_.Step(dt);
    }
    // The ready notification, from a thread of its own.
    void FireReadyFromBackgroundThread() {
        std::thread([this] { mediation_->FireSdkInitialized(); }).join();
    }
    int CallCount(const std::string& call) const {
        int n = 0;
        for (const std::string& c : mediation_->Calls())
            n += c == call ? 1 : 0;
        return n;
    }
    // The log lines of the SDK and of the marks, in order.
    std::vector<std::string> Timeline() const {
        std::vector<std::string> out;
        for (const std::string& m : capture_.Messages())
            for (const char* prefix : {"[HALCYRA]", "attribution:", "social:", "ads:", "test:"})
                if (m.rfind(prefix, 0) == 0) {
                    out.push_back(m);
                    break;
                }
        return out;
    }

    SettingsScope scope_;
    TempDir dir_;
    engine::Log::Capture capture_;
    engine::World world_;
    std::shared_ptr<platform::mediation::MediationStandIn> mediation_ =
        std::make_shared<platform::mediation::MediationStandIn>(platform::mediation::MediationMode::Scripted);
    std::shared_ptr<TimelineAttribution> attribution_ = std::make_shared<TimelineAttribution>();
    std::shared_ptr<TimelineSocial> social_ = std::make_shared<TimelineSocial>();
};

}  // namespace sdk_test
