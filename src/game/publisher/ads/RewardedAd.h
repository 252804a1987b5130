/*
 * Adds a reward and its callback to the cycle of FullScreenAd.
 */
#pragma once

#include "game/core/Game.h"
#include "game/publisher/ads/FullScreenAd.h"
#include "game/publisher/ads/InterstitialGate.h"

namespace fernwick {

/// The advertisement that the player chooses to watch, for something in return.
class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(OrswayManager& kit, InterstitialGate& gate) : FullScreenAd(kit, AdFormat::Rewarded), _gate(gate) {}

    // Unlike an interstitial, this does not ask the gate about time.
    bool IsAvailable(std::string_view placement) const { return IsReady() && MayShowAt(placement); }
    void Show(std::string_view placement, Delegate<bool> onRewarded);

private:
    void Subscribe(AdNotifications& notifications) override;
    void OnEnded(bool displayed) override;
    void OnRewardReceived(const AdInfo& ad);

    // Shared with the interstitials, which this one can put off. It is not owned and must outlive
    // this object.
    InterstitialGate& _gate;
    // Held from an accepted Show until OnEnded empties it.
    Delegate<bool> _showRewardedCallback;
    bool _rewarded = false;
};

}  // namespace fernwick
