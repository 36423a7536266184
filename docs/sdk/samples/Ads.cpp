// The callbacks a game uses: the interstitial's before/after events, a rewarded ad that pays once,
// the revenue the SDK forwards, the stage events, and an interstitial the publisher's limit holds
// back. Prints what happened; exits 0 when each happened as the guide says.
#include <cstdio>
#include <memory>
#include <string>

#include "SampleGame.h"
#include "platform/eventlog/EventLog.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/VendorSdks.h"
#include "sdk/events/EventTracker.h"

namespace {

int Fail(const char* what) {
    std::printf("ads: FAILED: %s\n", what);
    return 1;
}

bool gamePaused = false;
int coins = 0;

// sample: show-interstitial
// Between levels: shows an interstitial when one is loaded and the pacing allows it.
bool MaybeShowInterstitial() {
    return Brisko::AdsManager::IsInterstitialReady() &&
           Brisko::AdsManager::GetTimeUntilNextInterstitial() < 0 && Brisko::AdsManager::ShowInterstitial();
}
// end sample: show-interstitial

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_ads DATA_DIR\n");
        return 2;
    }
    samples::SampleGame game;
    if (!game.Start({.dataDir = argv[1]})) return Fail("the SDK did not start");
    // What a settings server's answer would set (see the limits page): one interstitial per session.
    Brisko::HalcyraSettings::AdSettings()->interstitialMaxPerSession = 1;

    // sample: interstitial-events
    Brisko::AdsManager::OnBeforeInterstitial.Add([] { gamePaused = true; });
    // Also raised when the ad failed to display, so the game always resumes.
    Brisko::AdsManager::OnAfterInterstitial.Add([] { gamePaused = false; });
    // end sample: interstitial-events

    // sample: revenue
    double revenue = 0;
    auto mediation = Brisko::Vendors::Mediation();
    auto addRevenue = [&revenue](const std::string&, const platform::mediation::AdInfo& info) {
        revenue += info.revenue;
    };
    mediation->interstitial.revenuePaid.Subscribe(addRevenue);
    mediation->rewarded.revenuePaid.Subscribe(addRevenue);
    // end sample: revenue

    // sample: stages
    Brisko::EventTracker::TryStage(1);
    Brisko::EventTracker::ClearStage(1);  // "Stage" = 1; stages 10, 20 and 30 also send "Stage10" ...
    // end sample: stages

    if (!game.StepUntil(MaybeShowInterstitial)) return Fail("no interstitial was shown");
    if (!gamePaused) return Fail("OnBeforeInterstitial did not run");
    game.StepFrames(1);
    if (!game.mediation->CloseFullscreenAd(false)) return Fail("no interstitial on screen to close");
    game.StepFrames(1);
    if (gamePaused) return Fail("OnAfterInterstitial did not run");
    std::printf("ads: interstitial shown and closed, the game paused and resumed\n");

    // sample: rewarded
    auto watchVideo = [] {
        // The reward runs at most once, on the main thread, however the ad network reports it.
        return Brisko::AdsManager::IsRewardedReady() && Brisko::AdsManager::ShowRewarded([] { coins += 25; });
    };
    // end sample: rewarded
    if (!game.StepUntil(watchVideo)) return Fail("no rewarded ad was shown");
    game.StepFrames(1);
    if (!game.mediation->CloseFullscreenAd(true)) return Fail("no rewarded ad on screen to close");
    game.StepUntil([] { return coins != 0; });
    game.mediation->GrantReward();  // a late second report of the same reward
    game.StepFrames(60);
    if (coins != 25) return Fail("the reward was not paid exactly once");
    std::printf("ads: rewarded ad watched, %d coins\n", coins);

    std::size_t records = game.attribution->Log().Records("adRevenue").size();
    std::string events;
    for (const platform::EventRecord& record : game.attribution->Log().Records("event"))
        events += (events.empty() ? "" : ", ") + record.name;
    if (records != 2 || revenue <= 0) return Fail("the revenue was not forwarded once per ad");
    if (events != "Try, Clear") return Fail("the stage events were not sent");
    std::printf("ads: 2 revenue records, stage events %s\n", events.c_str());

    // The pacing allows a second interstitial after 30 seconds; the session limit does not.
    if (!game.StepUntil([] {
            return Brisko::AdsManager::IsInterstitialReady() &&
                   Brisko::AdsManager::GetTimeUntilNextInterstitial() < 0;
        }))
        return Fail("the second interstitial never became due");
    if (Brisko::AdsManager::ShowInterstitial())
        return Fail("the session limit did not hold an interstitial back");
    std::printf("ads: second interstitial held back by interstitialMaxPerSession\n");
    return 0;
}
