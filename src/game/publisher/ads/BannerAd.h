#pragma once

#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"
#include "game/publisher/providers/IAdMediation.h"

namespace fernwick {

class OrswayManager;

/// The strip at the top or bottom of the screen. It is made a few seconds after the start.
class BannerAd final : public RoutineHost {
public:
    explicit BannerAd(OrswayManager& kit) : _kit(kit) {}

    /// With an empty id there is never a banner.
    void SetUp(std::string adUnitId);

    void Show();
    void Hide();
    void SetAutoRefresh(bool refresh);

private:
    Routine SetUpRoutine();
    void Create();
    BannerStyle Style() const;

    void OnLoadFailed(const AdError& error);
    void OnClicked(const AdInfo& ad);
    void OnRevenuePaid(const AdInfo& ad);

    OrswayManager& _kit;
    std::string _adUnitId;
    bool _showBannerWhenReady = false;
    bool _bannerInitialized = false;
    bool _bannerShowing = false;
};

}  // namespace fernwick
