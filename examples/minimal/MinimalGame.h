// The whole game: one scene, a stage counter, a coin balance and two buttons, one that shows an
// interstitial and one that shows a rewarded ad paying REWARD_COINS. No drawing: the SDK's package
// brings no renderer, so a button is what a drawn one would call when tapped.
#pragma once

#include <functional>
#include <string>

namespace minimal {

struct Button {
    std::string label;
    std::function<bool()> onPress;  // false: nothing happened (no ad ready yet)
    bool Press() const { return onPress(); }
};

class MinimalGame {
public:
    static constexpr int REWARD_COINS = 25;

    MinimalGame();

    // The stage events the SDK forwards to the attribution SDK.
    void StartStage();
    void ClearStage();

    int Stage() const { return stage_; }
    int Coins() const { return coins_; }
    const Button& InterstitialButton() const { return interstitialButton_; }
    const Button& RewardedButton() const { return rewardedButton_; }

private:
    int stage_ = 1;
    int coins_ = 0;
    Button interstitialButton_;
    Button rewardedButton_;
};

}  // namespace minimal
