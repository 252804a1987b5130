/*
 * Shows a rewarded advertisement and tells the game whether the reward was earned. Show clears
 * _rewarded, OnRewardReceived sets it, and OnEnded passes the result on; a refused Show answers
 * false at once.
 */
#include "game/publisher/ads/RewardedAd.h"

namespace fernwick {

void RewardedAd::Show(std::string_view placement, Delegate<bool> onRewarded) {
    std::string name = NamePlacement(placement);
    if (!IsAvailable(name)) return CallBack(onRewarded, false);
    _showRewardedCallback = std::move(onRewarded);
    _rewarded = false;
    _gate.OnRewardedShown();
    Present(std::move(name));
}

void RewardedAd::Subscribe(AdNotifications& notifications) {
    notifications.OnRewardReceived.Add(this, &RewardedAd::OnRewardReceived);
}

void RewardedAd::OnRewardReceived(const AdInfo& ad) {
    _rewarded = true;
    ReportShown(ad);
}

void RewardedAd::OnEnded(bool displayed) {
    if (displayed) _gate.OnRewardedClosed();
    // A reward counts only if the advertisement was also displayed.
    CallBack(std::exchange(_showRewardedCallback, {}), displayed && _rewarded);
}

}  // namespace fernwick
