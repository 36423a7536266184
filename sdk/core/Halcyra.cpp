/*
 * Runs start-up as a chain of static steps guarded by one status value. The delayed automatic
 * start and the manual one meet in InitializeImpl, which turns away a second run while one is
 * under way or done. The chain then waits for the mediation SDK's callback and resumes on the main
 * thread through the dispatcher. The ads manager's operations have to be installed before the
 * queued InitializeAdsManager runs, because it reads them at that moment.
 */
#include "sdk/core/Halcyra.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/Keys.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/SingularAdDataSender.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

AdsManagerEntry& Entry() {
    static AdsManagerEntry entry;
    return entry;
}

std::string ReadyBanner() {
    auto settings = HalcyraSettings::Instance();
    bool testMode = settings && settings->isTestMode;
    return "\n================== Halcyra " + std::string(Halcyra::VERSION) +
           " ==================\n    Log Level: " + LogLevelName(HalcyraSettings::GetLogLevel()) +
           "\n    Test Mode: " + (testMode ? "True" : "False") +
           "\n========================================================\n";
}

}  // namespace

void Halcyra::SetAdsManagerEntry(AdsManagerEntry entry) {
    Entry() = std::move(entry);
}

void Halcyra::AfterSceneLoad() {
    // Resetting the status lets start-up run again, which is why the later steps remove their
    // handlers before adding them.
    initializationStatus = InitializationStatus::NotInitialized;
    auto settings = HalcyraSettings::Instance();
    if (!settings || !settings->initializeOnLaunch) return;
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->EnqueueCoroutine(InitializeAfterDelay());
}

engine::Routine Halcyra::InitializeAfterDelay() {
    auto settings = HalcyraSettings::Instance();
    co_await engine::WaitForSeconds{settings ? settings->initializationDelay : 1.5f};
    // Goes straight to InitializeImpl, since Initialize refuses while initializeOnLaunch is true.
    InitializeImpl();
}

void Halcyra::Initialize() {
    auto settings = HalcyraSettings::Instance();
    // Missing settings do not block a manual start, though they do prevent the automatic one.
    if (settings && settings->initializeOnLaunch) {
        HalcyraLogger::Warn("initializeOnLaunch is true. Please do not call Initialize() manually.");
        return;
    }
    InitializeImpl();
}

void Halcyra::InitializeImpl() {
    if (initializationStatus != InitializationStatus::NotInitialized) {
        HalcyraLogger::Warn("Halcyra is already initialized or initializing!");
        return;
    }
    // Set before the asynchronous SDK start, so a second call during the wait is refused.
    initializationStatus = InitializationStatus::Initializing;
    InitializeMaxSdk();
}

void Halcyra::InitializeMaxSdk() {
    HalcyraLogger::Info("Initializing MaxSDK");
    auto mediation = Vendors::Mediation();
    if (!mediation) return;
    // Removing first avoids a double registration on a repeated start, and the handler is in place
    // before InitializeSdk can report ready.
    mediation->sdkInitialized.Remove(&OnMaxSdkInitialized);
    mediation->sdkInitialized.Add(&OnMaxSdkInitialized);
    mediation->SetSdkKey(Keys::HALCYRA_MAX_KEY);
    std::vector<std::string> adUnits;
    if (auto ads = HalcyraSettings::AdSettings())
        adUnits = {ads->AOS_IS_AdUnitID, ads->AOS_RV_AdUnitID, ads->AOS_BN_AdUnitID};
    mediation->InitializeSdk(std::move(adUnits));
}

void Halcyra::OnMaxSdkInitialized(const platform::mediation::SdkConfiguration&) {
    std::int32_t consentStatus = 0;
    // Finishes before the post, so consent is settled by the time the social and attribution SDKs
    // start.
    PrepareSettings(consentStatus);
    MainThreadDispatcher::Post(&CompleteInitialization);
}

void Halcyra::CompleteInitialization() {
    InitializeFacebook();
    InitializeSingularSDK();
    if (auto mediation = Vendors::Mediation()) {
        using RevenueNotification =
            platform::mediation::Notification<const std::string&, const platform::mediation::AdInfo&>;
        RevenueNotification* revenue[] = {&mediation->interstitial.revenuePaid,
                                          &mediation->rewarded.revenuePaid, &mediation->banner.revenuePaid};
        // Without this removal, a repeated start could forward each ad payment twice.
        for (auto* notification : revenue)
            notification->Remove(&SingularAdDataSender::SendAdData);
        for (auto* notification : revenue)
            notification->Add(&SingularAdDataSender::SendAdData);
    }
    // Queued rather than called, so the ads manager starts after this step has set the status and
    // run the OnHalcyraInitialized handlers.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->Enqueue(&InitializeAdsManager);
    initializationStatus = InitializationStatus::Initialized;
    HalcyraLogger::Info(ReadyBanner());
    if (!OnHalcyraInitialized.Empty()) {
        OnHalcyraInitialized.Invoke();
        OnHalcyraInitialized.Clear();
    }
}

void Halcyra::InitializeAdsManager() {
    // Works on a copy, so an operation that installs a new entry does not destroy the function
    // being run.
    AdsManagerEntry entry = Entry();
    if (entry.PrepareManager) entry.PrepareManager();
    // Without settings the ads manager is still asked, so that it reports that it is not prepared.
    auto ads = HalcyraSettings::AdSettings();
    if ((!ads || ads->initializeOnLoad) && entry.Initialize) entry.Initialize(AdType::All);
}

void Halcyra::SetUserId(std::string_view userId) {
    if (userId.empty()) {
        HalcyraLogger::Warn("User ID is null or empty!");
        return;
    }
    // Stored first, so the id is kept even when neither vendor SDK is present; an empty id has
    // already returned and leaves the stored one untouched.
    engine::PlayerPrefs::SetString(USER_ID_KEY, userId);
    if (auto mediation = Vendors::Mediation()) mediation->SetUserId(userId);
    if (auto attribution = Vendors::Attribution()) attribution->SetCustomUserId(userId);
    HalcyraLogger::Info("User ID is set to " + std::string(userId));
}

}  // namespace Brisko
