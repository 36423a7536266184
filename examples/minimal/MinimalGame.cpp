/*
 * Connects two buttons to the ads SDK and reports the start and clearing of numbered stages, with
 * the coins and the stage number held in the game object.
 */
#include "MinimalGame.h"

#include "sdk/ads/AdsManager.h"
#include "sdk/events/EventTracker.h"

namespace minimal {

MinimalGame::MinimalGame()
    : interstitialButton_{"Interstitial",
                          [] {
                              // The SDK's pacing decides when the next one may show.
                              return Brisko::AdsManager::IsInterstitialReady() &&
                                     Brisko::AdsManager::GetTimeUntilNextInterstitial() < 0 &&
                                     Brisko::AdsManager::ShowInterstitial();
                          }},
      rewardedButton_{"Watch a video: +25 coins", [this] {
                          // Coins come with the reward callback, not with the press; it holds
                          // `this`, so the game must stay in place.
                          return Brisko::AdsManager::IsRewardedReady() &&
                                 Brisko::AdsManager::ShowRewarded([this] { coins_ += REWARD_COINS; });
                      }} {}

void MinimalGame::StartStage() {
    Brisko::EventTracker::TryStage(stage_);
}

void MinimalGame::ClearStage() {
    // Reported before counting up: clearing stage 1 reports 1, then Stage() gives 2.
    Brisko::EventTracker::ClearStage(stage_);
    ++stage_;
}

}  // namespace minimal
