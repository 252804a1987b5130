#pragma once

#include "game/core/Game.h"
#include "game/publisher/ads/FullScreenAd.h"
#include "game/publisher/ads/InterstitialGate.h"

namespace fernwick {

/// The advertisement that interrupts play, when the gate allows it.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(OrswayManager& kit, InterstitialGate& gate)
        : FullScreenAd(kit, AdFormat::Interstitial), _gate(gate) {}

    bool IsAvailable(std::string_view placement) const { return IsReady() && ShouldShowinterstitial(placement); }
    bool Show(std::string_view placement, Delegate<> onClose, bool showAlways);

private:
    void Subscribe(AdNotifications& notifications) override;
    void OnEnded(bool displayed) override;
    void OnDisplayed(const AdInfo& ad);

    bool ShouldShowinterstitial(std::string_view placement) const {
        return MayShowAt(placement) && _gate.CheckingInterstitalTimeIntervals();
    }
    bool Accept(const std::string& placement, bool showAlways);

    InterstitialGate& _gate;
    Delegate<> _closeInterstitialCallback;
    bool _showAlwaysIntersitial = false;  ///< The one on screen does not put the next one off.
};

}  // namespace fernwick
