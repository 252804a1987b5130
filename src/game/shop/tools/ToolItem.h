#pragma once

#include "game/core/Game.h"
#include "game/player/items/tools/HandedOutTool.h"
#include "game/progress/offers/IToolItem.h"

namespace engine {
class Text;
}

namespace fernwick {

class CustomButton;
class DebugService;
class FlyingMoneyEffect;
class MobileCustomAnalytics;
class MoneySystem;
class Pickup;
class PickupPoolingItem;
class PopupsLogic;
class SatelliteService;
class SaveService;
class SocketBase;
class ToolGlass;
class ToolItemsLogic;
class ToolPickupService;
class WorldButton;

/// How a tool in the shop is had.
enum class UnlockType {
    Money = 0,   ///< Bought.
    RateUs = 1,  ///< Given for opening the store page to rate the game.
};

/// One tool in the shop, behind glass. Once it is unlocked the glass is gone for good, and every press of its button
/// puts a fresh copy of the tool in the hand. A player who cannot pay is offered money for watching an advertisement.
class ToolItem final : public Component, public IToolItem {
public:
    static void Describe(Schema<ToolItem>& schema);

    const std::string& ToolId() const override { return _toolId; }
    UnlockType Type() const { return _unlockType; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOfferShown() const;

    /// The buy button's press.
    void OnPressed();
    /// Unlocks it and saves that, even when it is unlocked already.
    void Unlock();
    /// The same, only if it is still locked.
    void GrantUnlock();
    void ShowOffer();
    void HideOffer();
    void PlayAd();
    void OnAdWatched(bool watched);
    void GrantReward();
    void SetUnlocked(bool animate);
    void OnBuyButtonHoverEnter() { _buyHovered = true; }
    void OnBuyButtonHoverExit();

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void HandOut();
    void SetTag(const std::string& text);
    Routine HideOfferRoutine();

    std::string _toolId;  ///< The key of its unlock in the save.
    UnlockType _unlockType = UnlockType::Money;
    int _price = 0;           ///< Dollars.
    int _adRewardAmount = 0;  ///< Dollars that the advertisement pays.
    std::string _adId = "rew_shop_money";
    std::string _rateUsURL;
    bool _isUnlockByDefault = false;
    std::string _unlockedButtonText;
    Ref<ToolGlass> _toolGlass;
    Ref<engine::Text> _priceTMP;  ///< Optional.
    Ref<Pickup> _lockPickup;      ///< What stands on show; its pool entry is what is handed out. Optional.
    Ref<SocketBase> _socketBase;  ///< Holds the one on show, if anything does.
    Ref<WorldButton> _buyButton;
    Ref<SceneObject> _adCanvas;
    Ref<CustomButton> _adButton;
    Ref<engine::Text> _adRewardText;

    Ref<MoneySystem> _moneySystem;
    Ref<FlyingMoneyEffect> _flyingMoneyEffect;
    Ref<SatelliteService> _satelliteService;
    Ref<DebugService> _debugService;
    Ref<MobileCustomAnalytics> _analytics;
    Ref<SaveService> _saveService;
    Ref<ToolItemsLogic> _toolItemsLogic;
    Ref<ToolPickupService> _toolPickupService;
    Ref<PopupsLogic> _popupsLogic;

    bool _isUnlocked = false;
    Ref<PickupPoolingItem> _poolingItem;
    HandedOutTool _previousItem{*this};
    bool _buyHovered = false;
    bool _adInProgress = false;
    RoutineHandle _hideOffer;
};

}  // namespace fernwick
