/*
 * Runs one shop shelf, from the locked tool to handing out copies. Start settles the shelf from
 * the save and hooks up the button; after that each press either unlocks the tool, brings up or
 * plays the advertisement offer, or hands out a copy. `SetUnlocked` changes only the shelf itself,
 * so the paths that unlock for good mark the save first. The advertisement pays money rather than
 * the tool, so the player still has to press again to buy.
 */
#include "game/shop/tools/ToolItem.h"

#include "engine/platform/Url.h"
#include "engine/ui/Text.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/hud/notices/NotEnoughMoneyPopup.h"
#include "game/hud/notices/PopupsLogic.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/offers/ToolItemsLogic.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/shop/tools/ToolGlass.h"

namespace fernwick {

void ToolItem::Describe(Schema<ToolItem>& schema) {
    schema.Required("toolId", &ToolItem::_toolId)
        .Field("unlockType", &ToolItem::_unlockType)
        .Field("price", &ToolItem::_price)
        .Field("adRewardAmount", &ToolItem::_adRewardAmount)
        .Field("adId", &ToolItem::_adId)
        .Field("rateUsURL", &ToolItem::_rateUsURL)
        .Field("isUnlockByDefault", &ToolItem::_isUnlockByDefault)
        .Field("unlockedButtonText", &ToolItem::_unlockedButtonText)
        .Required("toolGlass", &ToolItem::_toolGlass)
        .Field("priceTMP", &ToolItem::_priceTMP)
        .Field("lockPickup", &ToolItem::_lockPickup)
        .Field("socketBase", &ToolItem::_socketBase)
        .Required("buyButton", &ToolItem::_buyButton)
        .Field("adCanvas", &ToolItem::_adCanvas)
        .Field("adButton", &ToolItem::_adButton)
        .Field("adRewardText", &ToolItem::_adRewardText)
        .Method("OnPressed", &ToolItem::OnPressed)
        .Method("Unlock", &ToolItem::Unlock)
        .Method("GrantUnlock", &ToolItem::GrantUnlock);
}

void ToolItem::Inject(Container& services) {
    services.Fill(_moneySystem, _flyingMoneyEffect, _satelliteService, _debugService, _analytics, _saveService,
                  _toolItemsLogic, _toolPickupService, _popupsLogic);
}

void ToolItem::Start() {
    if (_socketBase) _socketBase->SetCanUnattach(false);
    if (_lockPickup) {
        _lockPickup->SetIsGrabbable(false);
        _poolingItem = _lockPickup->GetComponent<PickupPoolingItem>();
    }
    // Hooked up before the early returns below, because unlocked and rate-us shelves need the
    // press as well.
    _buyButton->OnPress.Add(this, &ToolItem::OnPressed);
    if (_saveService->IsToolUnlocked(_toolId) || _isUnlockByDefault) {
        // The glass is just switched off here, without the burst, since the unlock is not new.
        SetUnlocked(false);
        return;
    }
    // A rate-us shelf has no price to show and nothing to offer an advertisement for, so it skips
    // the tag and the hover handlers.
    if (_unlockType != UnlockType::Money) return;

    // A price of 250 reads "250$".
    SetTag(fmt::format("{}$", _price));
    HideOffer();
    if (_adButton) _adButton->OnClick.Add(this, &ToolItem::PlayAd);
    _buyButton->OnHoverStart.Add(this, &ToolItem::OnBuyButtonHoverEnter);
    _buyButton->OnHoverEnd.Add(this, &ToolItem::OnBuyButtonHoverExit);
}

void ToolItem::OnDestroy() {
    _previousItem.Forget();
    if (_buyButton) _buyButton->OnPress.RemoveAll(this);
}

bool ToolItem::IsOfferShown() const { return _adCanvas && _adCanvas->IsActive(); }

void ToolItem::SetUnlocked(bool animate) {
    _isUnlocked = true;
    if (animate) {
        _toolGlass->Break();
    } else {
        _toolGlass->Owner().SetActive(false);
    }
    SetTag(_unlockedButtonText);
    HideOffer();
}

void ToolItem::OnPressed() {
    // A stand in the club may have unlocked the same tool for good since this shelf started.
    if (!_isUnlocked && _saveService->IsToolUnlocked(_toolId)) SetUnlocked(true);
    if (!_isUnlocked) {
        if (_unlockType == UnlockType::RateUs) {
            OpenUrl(_rateUsURL);
            _saveService->MarkToolUnlocked(_toolId);
            // Only a price of at least 1 can be paid: 250 asks for a balance change of -250, and
            // the tool unlocks only if that succeeds. A price of 0 never buys and falls through to
            // the offer.
            SetUnlocked(true);
        } else if (_price >= 1 && _moneySystem->TryChangeBalance(-_price)) {
            _saveService->MarkToolUnlocked(_toolId);
            SetUnlocked(true);
            _toolItemsLogic->NotifyPurchased(*this);
        } else if (IsOfferShown()) {
            PlayAd();
        } else {
            ShowOffer();
            if (const Ref<NotEnoughMoneyPopup> notice = _popupsLogic->GetPopup<NotEnoughMoneyPopup>()) notice->Show();
        }
        // Only a press that unlocked nothing stops here. One that has just unlocked the tool goes
        // on, so the same press also puts it in the hand.
        if (!_isUnlocked) return;
    }
    HandOut();
}

void ToolItem::HandOut() {
    if (_poolingItem) _previousItem.HandOut(*_toolPickupService, _poolingItem->ItemType());
}

void ToolItem::SetTag(const std::string& text) {
    if (_priceTMP) _priceTMP->SetText(text);
}

void ToolItem::Unlock() {
    _saveService->MarkToolUnlocked(_toolId);
    SetUnlocked(true);
}

void ToolItem::GrantUnlock() {
    if (!_isUnlocked) Unlock();
}

void ToolItem::ShowOffer() {
    if (_adRewardText) _adRewardText->SetText(fmt::format("+{}$", _adRewardAmount));
    if (_adCanvas) _adCanvas->SetActive(true);
}

void ToolItem::HideOffer() {
    // The check also covers a shelf without a canvas, for which `IsOfferShown` is false.
    if (IsOfferShown()) _adCanvas->SetActive(false);
}

void ToolItem::OnBuyButtonHoverExit() {
    _buyHovered = false;
    // A restart replaces a wait that is still pending, so quick exits do not pile up.
    RestartRoutine(_hideOffer, HideOfferRoutine());
}

Routine ToolItem::HideOfferRoutine() {
    // The one frame lets a hover that ends and begins again straight away set the flag back, which
    // keeps the offer from closing.
    co_await NextFrame();
    if (!_buyHovered) HideOffer();
}

void ToolItem::PlayAd() {
    // One advertisement at a time: the flag holds off further requests until the result arrives.
    if (_adInProgress) return;
    if (_debugService->SkipAds()) {
        OnAdWatched(true);
        return;
    }
    if (!_satelliteService->InternetAvailable()) return;
    // Set before the call, so that a result reported from within it can clear the flag; set
    // afterwards, it would stay on and block later advertisements.
    _adInProgress = true;
    Orsway::ShowRewarded(_adId, {this, &ToolItem::OnAdWatched});
}

void ToolItem::OnAdWatched(bool watched) {
    // Cleared for an unwatched advertisement too, so that the player can try again.
    _adInProgress = false;
    if (!watched) return;
    _flyingMoneyEffect->Fly([this, self = Handle()] {
        // The shelf may be destroyed while the money is still flying, so the handle is checked
        // before `this` is used.
        if (self.Get()) GrantReward();
    });
    HideOffer();
}

void ToolItem::GrantReward() {
    // An amount below 1 pays nothing, and the income event is sent only when the balance really
    // changed.
    if (_adRewardAmount >= 1 && _moneySystem->TryChangeBalance(_adRewardAmount))
        _analytics->SendIncomeEvent(_adId, _adRewardAmount);
}

}  // namespace fernwick
