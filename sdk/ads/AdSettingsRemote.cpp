// AdSettings::GetAppSettings: the fetch of the per-app ids and keys from the settings server.
#include <exception>
#include <memory>
#include <utility>

#include "sdk/ads/AdSettings.h"
#include "sdk/core/AppSettingsData.h"
#include "sdk/core/AppSettingsOutcome.h"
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
    // Copied without checks, so a 0 in the answer turns off a limit that an earlier answer had
    // set.
    settings.interstitialMaxPerSession = data.interstitialMaxPerSession;
    settings.interstitialMaxPerDay = data.interstitialMaxPerDay;
    settings.interstitialCooldownAfterRewardedSeconds = data.interstitialCooldownAfterRewardedSeconds;
    settings.interstitialMinCompletedLevel = data.interstitialMinCompletedLevel;
}

// Writes only the id fields of the given platform; the limits have one shared set of fields, so
// Android and iOS answers both land there. The store id is taken for iOS alone.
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
            // Nothing is copied, not even the limits, yet HandleAnswer still ends as Fetched.
            break;
    }
}

// Keeps timeouts and cancellations apart in the reported outcome; every other error becomes
// Transport.
AppSettingsResult TransportResult(platform::http::HttpError error) {
    switch (error) {
        case platform::http::HttpError::Timeout:
            return AppSettingsResult::Timeout;
        case platform::http::HttpError::Cancelled:
            return AppSettingsResult::Cancelled;
        default:
            break;
    }
    return AppSettingsResult::Transport;
}

// Steps after the answer arrived, on the main thread. Fills the outcome; its message is the failure
// text, empty on success.
void HandleAnswer(AdSettings& settings, const HttpResult& result, AppSettingsOutcome& outcome) {
    const Platform platform = outcome.platform;
    // No usable response arrived, so the outcome's status code keeps its initial value.
    if (!result.Succeeded()) {
        outcome.result = TransportResult(result.error);
        outcome.message = result.errorMessage;
        return;
    }
    outcome.statusCode = result.statusCode;
    // Both ends of the range pass: 200 and 299 go on to parsing, while 304 or 404 stop here with
    // their status recorded.
    if (result.statusCode < 200 || result.statusCode > 299) {
        outcome.result = AppSettingsResult::HttpStatus;
        outcome.message = FailurePrefix(platform) + HttpStatusName(result.statusCode);
        HalcyraLogger::Warn(outcome.message);
        return;
    }
    HalcyraLogger::Debug("App settings for " + PlatformName(platform) + " downloaded successfully.");
    AppSettingsData answer;
    std::string error;
    // Parsed into a local record, so a body that fails halfway leaves the settings as they were.
    if (!NetworkHelper::DeserializeJsonContent(result.body, answer, error)) {
        outcome.result = AppSettingsResult::InvalidJson;
        outcome.message = error;
        return;
    }
    // Well-formed JSON can still lack the data record, and CopyAnswer needs one to dereference.
    if (!answer.data) {
        outcome.result = AppSettingsResult::NoData;
        outcome.message = "the answer has no data record";
        return;
    }
    // The only write to the settings, placed after all the checks, so each early return above
    // keeps the present values.
    CopyAnswer(settings, platform, *answer.data);
    outcome.result = AppSettingsResult::Fetched;
}

}  // namespace

// Builds the request address, starts the fetch and returns; the answer is handled later in the
// callback given to GetAsync. The object must already be owned by a shared_ptr: otherwise
// shared_from_this throws before anything is logged, and onComplete does not run.
void AdSettings::GetAppSettings(Platform platform, std::string bundleId, CancellationToken cancellationToken,
                                MainThreadPoster postToMainThread, std::function<void()> onComplete) {
    // Kept alive until the answer has been handled, as the fetch writes into it.
    std::shared_ptr<AdSettings> self = shared_from_this();
    // Wraps the caller's function so that an empty one is harmless and both ways out below can
    // share it.
    auto complete = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    };

    std::optional<Uri> base = UriHelper::CreateUri(HalcyraConstants::APP_SETTINGS_URL());
    if (!base) {
        // The address itself stays out of the log: it is a build setting.
        const std::string reason = "the settings server address is not a valid absolute URI";
        UseBackup(platform, reason);
        AppSettingsOutcomes::Report({AppSettingsResult::BadAddress, platform, 0, reason});
        // With a poster the completion is handed over to it; without one it runs right here,
        // before GetAppSettings returns, so the caller must be ready for that.
        if (postToMainThread) {
            postToMainThread(complete);
        } else {
            complete();
        }
        return;
    }
    // AddQuery returns a new address, so the second call builds on the result of the first and
    // both parameters end up in the request.
    Uri uri = UriHelper::AddQuery(*base, "platform", PlatformQueryName(platform));
    uri = UriHelper::AddQuery(uri, "bundleId", bundleId);

    // The poster is moved away only now because the bad-address branch above still needs it.
    NetworkHelper::GetAsync(uri, std::move(cancellationToken), std::move(postToMainThread),
                            [self, platform, complete](HttpResult result) {
                                AppSettingsOutcome outcome;
                                outcome.platform = platform;
                                // An exception while parsing or copying becomes a Failed outcome,
                                // so the report and the completion below still take place.
                                try {
                                    HandleAnswer(*self, result, outcome);
                                } catch (const std::exception& e) {
                                    outcome.result = AppSettingsResult::Failed;
                                    outcome.message = e.what();
                                }
                                // Must come before Report, which takes the outcome by move and
                                // with it the message logged here.
                                if (outcome.backupUsed()) UseBackup(platform, outcome.message);
                                AppSettingsOutcomes::Report(std::move(outcome));
                                // Last, so that onComplete finds the settings written and the
                                // outcome already reported.
                                complete();
                            });
}

}  // namespace Brisko
