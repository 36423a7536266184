// AdSettings::GetAppSettings: the fetch of the per-app ids and keys from the settings server.
#include <exception>
#include <memory>
#include <utility>

#include "sdk/ads/AdSettings.h"
#include "sdk/core/AppSettingsData.h"
#include "sdk/core/HalcyraConstants.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HttpStatusName.h"
#include "sdk/core/NetworkHelper.h"
#include "sdk/core/UriHelper.h"

namespace Brisko {
namespace {

std::string FailurePrefix(Platform platform) {
    return "Failed to get app settings for " + PlatformName(platform) + ": ";
}

void UseBackup(Platform platform, const std::string& reason) {
    HalcyraLogger::Error(FailurePrefix(platform) + reason);
    HalcyraLogger::Warn("Using backup app settings for " + PlatformName(platform) + ".");
}

// The limits are the app's, not a platform's: an answer without them switches them off, as an
// answer without an id empties it.
void CopyLimits(AdSettings& settings, const AppSettingsData::Data& data) {
    settings.interstitialMaxPerSession = data.interstitialMaxPerSession;
    settings.interstitialMaxPerDay = data.interstitialMaxPerDay;
    settings.interstitialCooldownAfterRewardedSeconds = data.interstitialCooldownAfterRewardedSeconds;
    settings.interstitialMinCompletedLevel = data.interstitialMinCompletedLevel;
}

void CopyAnswer(AdSettings& settings, Platform platform, const AppSettingsData::Data& data) {
    switch (platform) {
        case Platform::Android:
            settings.AOS_IS_AdUnitID = data.maxISAdUI;
            settings.AOS_RV_AdUnitID = data.maxRVAdUI;
            settings.AOS_BN_AdUnitID = data.maxBNAdUI;
            settings.AOS_APS_AppID = data.apsAppId;
            settings.AOS_APS_IS_SlotID = data.apsISId;
            settings.AOS_APS_RV_SlotID = data.apsRVId;
            settings.AOS_APS_BN_SlotID = data.apsBNId;
            settings.AOS_PlayOnApiKey = data.playOnKey;
            settings.AOS_AdvertyApiKey = data.advertyKey;
            CopyLimits(settings, data);
            break;
        case Platform::iOS:
            settings.iOS_IS_AdUnitID = data.maxISAdUI;
            settings.iOS_RV_AdUnitID = data.maxRVAdUI;
            settings.iOS_BN_AdUnitID = data.maxBNAdUI;
            settings.iOS_APS_AppID = data.apsAppId;
            settings.iOS_APS_IS_SlotID = data.apsISId;
            settings.iOS_APS_RV_SlotID = data.apsRVId;
            settings.iOS_APS_BN_SlotID = data.apsBNId;
            settings.iOS_PlayOnApiKey = data.playOnKey;
            settings.iOS_storeID = data.storeId;
            settings.iOS_AdvertyApiKey = data.advertyKey;
            CopyLimits(settings, data);
            break;
        case Platform::Amazon:
            break;
    }
}

// Steps after the answer arrived, on the main thread. Returns the failure text, empty on success.
std::string HandleAnswer(AdSettings& settings, Platform platform, const HttpResult& result) {
    if (!result.Succeeded()) return result.errorMessage;
    if (result.statusCode < 200 || result.statusCode > 299) {
        std::string message = FailurePrefix(platform) + HttpStatusName(result.statusCode);
        HalcyraLogger::Warn(message);
        return message;
    }
    HalcyraLogger::Debug("App settings for " + PlatformName(platform) + " downloaded successfully.");
    AppSettingsData answer;
    std::string error;
    if (!NetworkHelper::DeserializeJsonContent(result.body, answer, error)) return error;
    if (!answer.data) return "the answer has no data record";
    CopyAnswer(settings, platform, *answer.data);
    return {};
}

}  // namespace

void AdSettings::GetAppSettings(Platform platform, std::string bundleId, CancellationToken cancellationToken,
                                MainThreadPoster postToMainThread, std::function<void()> onComplete) {
    // Kept alive until the answer has been handled, as the fetch writes into it.
    std::shared_ptr<AdSettings> self = shared_from_this();
    auto complete = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    };

    std::optional<Uri> base = UriHelper::CreateUri(HalcyraConstants::APP_SETTINGS_URL());
    if (!base) {
        // The address itself stays out of the log: it is a build setting.
        UseBackup(platform, "the settings server address is not a valid absolute URI");
        if (postToMainThread) {
            postToMainThread(complete);
        } else {
            complete();
        }
        return;
    }
    Uri uri = UriHelper::AddQuery(*base, "platform", PlatformQueryName(platform));
    uri = UriHelper::AddQuery(uri, "bundleId", bundleId);

    NetworkHelper::GetAsync(uri, std::move(cancellationToken), std::move(postToMainThread),
                            [self, platform, complete](HttpResult result) {
                                std::string failure;
                                try {
                                    failure = HandleAnswer(*self, platform, result);
                                } catch (const std::exception& e) {
                                    failure = e.what();
                                }
                                if (!failure.empty()) UseBackup(platform, failure);
                                complete();
                            });
}

}  // namespace Brisko
