#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/Texture.h"
#include "game/core/Game.h"

namespace fernwick {

/// One of the house's other games, as the screens show it.
struct CrossPromoDescription {
    static void Describe(Schema<CrossPromoDescription>& schema);

    uint64_t promoAppId = 0;  ///< Its item in the store.
    Asset<Texture> promoImage;
};

/// The screens by the janitor's room door that advertise the house's other games: every few seconds all of them
/// slide on to the next picture together, each screen one game further along than the one before it.
class CrossPromoController final : public Component {
public:
    static void Describe(Schema<CrossPromoController>& schema);

    /// Opens the store page of the game that is sliding in on that screen.
    void InvokePromo(int screen);
    /// The game arriving on the first screen.
    const CrossPromoDescription* ArrivingPromo() const;
    int PromoChanges() const { return _nextPromo; }
    float ScrollValue() const { return _promoScrollValue; }
    /// What screen `screen` shows, leaving and arriving; none before the first change.
    std::pair<const CrossPromoDescription*, const CrossPromoDescription*> ScreenPromos(int screen) const;
    static void OpenOculusStorePdpAndroid(uint64_t appid);

private:
    void Awake() override;
    void Update() override;
    void SelectNextPromo();
    const CrossPromoDescription& PromoAt(int index) const;

    std::vector<Ref<engine::MeshRenderer>> promoScreens;
    std::vector<CrossPromoDescription> descriptions;
    Vec2 promoDuration;          ///< Seconds that a picture stays, least and most.
    float promoScrollSpeed = 0;  ///< Slides a second.

    std::vector<CrossPromoDescription> _promoOrder;
    std::vector<Asset<Material>> _screenMaterials;
    float _lastPromoChangeTime = -1;  ///< When the next change is due.
    int _nextPromo = 0;
    float _promoScrollValue = 0;
};

}  // namespace fernwick
