/*
 * Declares the house provider and the little state it keeps between calls: which formats are
 * loaded, the latest card and the banner. Several overrides are empty or give a fixed answer,
 * because there is no outside network to configure, refresh or ask for consent.
 */
#pragma once

#include <set>

#include "game/core/Game.h"
#include "game/publisher/providers/IAdMediation.h"

namespace engine {
class SceneObject;
}

namespace fernwick {

class HouseAdCard;

/// The provider that ships with the game. It always has something to show, a card of the club's own, needs no
/// network and earns nothing.
class HouseAds : public IAdMediation, public Object {
public:
    // Both the key and the user id are ignored; starting does no more than set the flag that
    // IsStarted returns.
    void Start(std::string_view, std::string_view) override { _started = true; }
    bool IsStarted() const override { return _started; }
    bool IsReachable() const override { return true; }

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
              const std::string& customData) override;
    void SetLocalExtraParameter(AdFormat, const std::string&, std::string_view, const std::string&) override {}

    void CreateBanner(const std::string& adUnitId, const BannerStyle& style, const std::string& customData) override;
    void SetBannerVisible(bool visible) override;
    void SetBannerAutoRefresh(bool) override {}

    std::vector<MediatedNetwork> Networks() const override;
    void ShowMediationDebugger() override;
    bool IsTablet() const override { return false; }
    bool IsUserInConsentRegion() const override { return false; }
    void SetHasUserConsent(bool) override {}

private:
    bool _started = false;
    // Kept by format, not by ad unit: two units loaded for one format make a single entry, and one
    // Show uses it up.
    std::set<AdFormat> _loaded;
    Ref<HouseAdCard> _card;
    // Set by CreateBanner, which has to come before SetBannerVisible.
    Ref<SceneObject> _banner;
};

}  // namespace fernwick
