/*
 * Connects the game's analytics and social hooks to the platform SDKs. InstallAdsGlue wraps the
 * analytics SDK in a table of callbacks for Analytics_Init, hands the social SDK to FB_init_SDK
 * and points the hint hook at the event tracker. Two converters translate the progression status
 * on its way out and the tracking answer on its way in. FB_init_SDK looks for its SDK in Awake, so
 * the install has to come before the scene holding that component loads.
 */
#include "game/ads/AdsGlue.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Reflection.h"
#include "game/ads/ADS_Manager.h"
#include "game/ads/FB_init_SDK.h"
#include "game/ads/Halcyra_ADS_Manager.h"
#include "game/flow/Analytics_Init.h"
#include "game/hint/HintLinks.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "sdk/events/EventTracker.h"

namespace trailtown {
namespace {

platform::analytics::ProgressionStatus ToPlatform(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return platform::analytics::ProgressionStatus::Start;
        case ProgressionStatus::Complete:
            return platform::analytics::ProgressionStatus::Complete;
        case ProgressionStatus::Fail:
            // Fail shares the return after the switch, which also gives the function a result for
            // a value outside the enum.
            break;
    }
    return platform::analytics::ProgressionStatus::Fail;
}

TrackingAnswer FromPlatform(platform::analytics::TrackingAuthorization answer) {
    using platform::analytics::TrackingAuthorization;
    switch (answer) {
        case TrackingAuthorization::NotDetermined:
            return TrackingAnswer::NotDetermined;
        case TrackingAuthorization::Restricted:
            return TrackingAnswer::Restricted;
        case TrackingAuthorization::Denied:
            return TrackingAnswer::Denied;
        case TrackingAuthorization::Authorized:
            break;
    }
    return TrackingAnswer::Authorized;
}

AnalyticsSdk BindAnalytics(std::shared_ptr<platform::analytics::AnalyticsSdk> analytics) {
    // Without an SDK the table goes back with its slots unset.
    if (!analytics) return {};
    AnalyticsSdk bound;
    // Each lambda holds its own shared_ptr, so the SDK lives at least as long as the table or a
    // copy of it.
    bound.initialize = [analytics] { analytics->Initialize(); };
    bound.isInitialized = [analytics] { return analytics->IsInitialized(); };
    bound.requestTrackingAuthorization = [analytics](std::function<void(TrackingAnswer)> listener) {
        analytics->RequestTrackingAuthorization(
            [listener = std::move(listener)](platform::analytics::TrackingAuthorization answer) {
                // The request goes out even with an empty listener; its answer is then dropped.
                if (listener) listener(FromPlatform(answer));
            });
    };
    bound.progressionEvent = [analytics](ProgressionStatus status, const std::string& name) {
        analytics->AddProgressionEvent(ToPlatform(status), name);
    };
    return bound;
}

}  // namespace

void RegisterAdsGlueTypes() {
    engine::Registry::RegisterComponent<ADS_Manager>("ADS_Manager");
    engine::Registry::RegisterComponent<Halcyra_ADS_Manager>("Halcyra_ADS_Manager");
    engine::Registry::RegisterComponent<FB_init_SDK>("FB_init_SDK");
}

void InstallAdsGlue(AdsGlueVendors vendors) {
    // A second install replaces the first, and one without analytics clears the earlier table.
    Analytics_Init::sdk = BindAnalytics(std::move(vendors.analytics));
    FB_init_SDK::SetSocialSdk(std::move(vendors.social));
    // The analytics SDK knows only level progression; a hint goes out as a named event with the
    // level, through the same tracker as the stage events.
    HintLinks::reportHint = [](int level) {
        Brisko::EventTracker::LogEvent("Hint", Brisko::EventParameters{{"level", std::int64_t{level}}});
    };
}

}  // namespace trailtown
