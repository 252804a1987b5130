/*
 * Queues completed quests and task items as entries and shows them on one card, one at a time.
 * TryShowNext opens the first and requests the pause; a button leads through Hide to RequestClose,
 * which plays the closing animation, and HandleCloseFinished then either loads the next entry or
 * releases the pause. ApplyEntry sets the state that the button handlers and the advertisement's
 * answer rely on, so it must run before Show. IsBusy keeps taps out during closing and
 * advertisements.
 */
#include "game/quests/reward/RewardPopup.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/hud/taskitems/TaskItemAdUnlock.h"
#include "game/hud/taskitems/TaskItemLogic.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/pause/GamePauseService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {
namespace {

const AnimatorId ShowTrigger("Show");
const AnimatorId HideTrigger("Hide");

}  // namespace

using Self = RewardPopup;

RewardEntry RewardEntry::ForTask(std::string title, std::string description, fernwick::TaskItem& taskItem) {
    // The task item is kept beside its pickup so that the card can later ask whether it has been
    // completed.
    return {std::move(title), std::move(description), false, 0, taskItem.Icon(), taskItem.GetPickup(), &taskItem};
}

void RewardPopup::Describe(Schema<RewardPopup>& schema) {
    schema.Extends<Popup>()
        .Required("canvasGroup", &Self::_canvasGroup)
        .Required("animator", &Self::_animator)
        .Required("popupHideClip", &Self::_popupHideClip)
        .Required("title", &Self::_title)
        .Required("description", &Self::_description)
        .Required("amount", &Self::_amount)
        .Required("icon", &Self::_icon)
        .Required("claimButton", &Self::_claimButton)
        .Required("adButton", &Self::_adButton)
        .Required("itemAdButton", &Self::_itemAdButton)
        .Required("noThanksButton", &Self::_noThanksButton)
        .Field("noThanksLabel", &Self::_noThanksLabel)
        .Required("adPrizeAmount", &Self::_adPrizeAmount)
        .Required("timesText", &Self::_timesText)
        .Required("adIcon", &Self::_adIcon)
        .Required("itemAdIcon", &Self::_itemAdIcon)
        .Field("noConnectionSprite", &Self::_noConnectionSprite)
        .Field("moneyIcon", &Self::_moneyIcon)
        .Field("questCompletedTitle", &Self::_questCompletedTitle)
        .Field("adId", &Self::_adId)
        .Field("taskCompletedTitle", &Self::_taskCompletedTitle)
        .Field("taskAdId", &Self::_taskAdId)
        .Field("questNoThanksText", &Self::_questNoThanksText)
        .Field("taskNoThanksText", &Self::_taskNoThanksText)
        .Field("taskIconPosition", &Self::_taskIconPosition)
        .Field("taskIconSize", &Self::_taskIconSize);
}

void RewardPopup::Inject(Container& services) {
    Popup::Inject(services);
    services.Fill(_questSystem, _pauseService, _moneySystem, _satelliteService, _debugService, _flyingMoneyEffect,
                  _mobileCustomAnalytics, _handsGrabber);
    // Resolved as optional, unlike the services above, which is why OnEnable tests it before
    // listening.
    _taskItemLogic = services.TryResolve<TaskItemLogic>();
}

void RewardPopup::Awake() {
    // These are the sprites and the layout as placed in the scene. They have to be read before
    // OnInternetAvailabilityChanged swaps the sprites and ApplyEntry moves the icon, or the
    // changed values would be kept as the originals.
    _adSprite = _adIcon->GetSprite();
    _itemAdSprite = _itemAdIcon->GetSprite();
    const RectTransform& iconRect = *_icon->Owner().GetComponent<RectTransform>();
    _questIconPosition = iconRect.AnchoredPosition();
    _questIconSize = iconRect.SizeDelta();
    _canvasGroup->SetActive(false);
}

void RewardPopup::OnEnable() {
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestComplete, &Self::OnQuestComplete);
    if (_taskItemLogic)
        ListenWhileEnabled(_taskItemLogic, &TaskItemLogic::OnTaskItemCompleted, &Self::OnTaskItemCompleted);
    ListenWhileEnabled(_claimButton, &CustomButton::OnClick, &Self::OnClaimClicked);
    ListenWhileEnabled(_adButton, &CustomButton::OnClick, &Self::OnAdButtonClicked);
    ListenWhileEnabled(_itemAdButton, &CustomButton::OnClick, &Self::OnAdButtonClicked);
    ListenWhileEnabled(_noThanksButton, &CustomButton::OnClick, &Self::OnNoThanksClicked);
    ListenWhileEnabled(_satelliteService, &SatelliteService::OnInternetAvailabilityChanged,
                       &Self::OnInternetAvailabilityChanged);
    // The event tells only of changes, so the present state is applied once by hand.
    OnInternetAvailabilityChanged(_satelliteService->InternetAvailable());
}

void RewardPopup::OnDisable() {
    _isClosing = false;
    _adInProgress = false;
    _hasPendingCoinFlight = false;
    // The exchange releases the pause only if a card had requested it, which keeps each release
    // paired with a request.
    if (std::exchange(_isShowing, false) && _pauseService) _pauseService->Release(PauseKey);
}

void RewardPopup::OnInternetAvailabilityChanged(bool available) {
    // With no offline sprite set, the usual one stays in both states.
    _adIcon->SetSprite(available || !_noConnectionSprite ? _adSprite : _noConnectionSprite);
    _itemAdIcon->SetSprite(available || !_noConnectionSprite ? _itemAdSprite : _noConnectionSprite);
}

void RewardPopup::OnQuestComplete(Quest& quest) {
    _queue.push_back(
        RewardEntry::ForQuest(_questCompletedTitle, quest.Data().RewardDescription, quest.Data().MoneyReward));
    TryShowNext();
}

void RewardPopup::OnTaskItemCompleted(TaskItem& taskItem, const std::string& description) {
    _queue.push_back(RewardEntry::ForTask(_taskCompletedTitle, description, taskItem));
    TryShowNext();
}

void RewardPopup::TryShowNext() {
    // An entry that arrives while a card is up just waits; HandleCloseFinished takes it from the
    // queue.
    if (_isShowing || _queue.empty()) return;
    _isShowing = true;
    _pauseService->Request(PauseKey);
    ApplyEntry(_queue.front());
    _queue.pop_front();
    Show();
}

void RewardPopup::ApplyEntry(const RewardEntry& entry) {
    _title->SetText(entry.Title);
    _description->SetText(entry.Description);
    _amount->Owner().SetActive(entry.IsQuestReward);
    _amount->SetText(fmt::format("{}$", entry.MoneyAmount));
    if (entry.IsQuestReward) {
        if (_moneyIcon) _icon->SetSprite(_moneyIcon);
    } else {
        _icon->SetSprite(entry.Icon);
    }
    RectTransform& iconRect = *_icon->Owner().GetComponent<RectTransform>();
    iconRect.SetAnchoredPosition(entry.IsQuestReward ? _questIconPosition : _taskIconPosition);
    iconRect.SetSizeDelta(entry.IsQuestReward ? _questIconSize : _taskIconSize);
    // HandleCloseFinished reads this to decide whether coins fly, so a task card must set it to 0
    // and not leave the last quest's amount.
    _currentMoneyReward = entry.IsQuestReward ? entry.MoneyAmount : 0;
    _rewardPickup = entry.Pickup;
    _rewardTaskItem = entry.TaskItem;
    // The offer needs the remote switch, a pickup to give and an item not yet completed. Failing
    // any of these, a task card falls back to the plain claim button.
    _isTaskAdOffer = !entry.IsQuestReward && OrswayConfig::RemoteConfig().unlockTaskItemsWithAd && _rewardPickup &&
                     (!_rewardTaskItem || !_rewardTaskItem->IsCompleted());
    // Three layouts follow. A quest paying 100 shows the money advertisement and the decline
    // button, a task offer shows the item advertisement and the decline button, and everything
    // else, a quest paying 0 included, shows claim alone.
    const bool offersMoney = _currentMoneyReward > 0;
    _adButton->Owner().SetActive(offersMoney);
    _itemAdButton->Owner().SetActive(_isTaskAdOffer);
    _noThanksButton->Owner().SetActive(offersMoney || _isTaskAdOffer);
    _claimButton->Owner().SetActive(!offersMoney && !_isTaskAdOffer);
    if (_noThanksLabel) _noThanksLabel->SetText(_isTaskAdOffer ? _taskNoThanksText : _questNoThanksText);
    _timesText->SetActive(offersMoney);
    // The label shows the doubled total, while watching adds the reward only once more: for 100 it
    // reads "+200$" and OnAdWatched adds 100.
    if (offersMoney) _adPrizeAmount->SetText(fmt::format("+{}$", _currentMoneyReward * 2));
}

void RewardPopup::OnShow() {
    _canvasGroup->SetActive(true);
    _animator->SetTrigger(ShowTrigger);
}

// A tap that comes while the card closes, or while its advertisement is out, would close the next card or be
// answered on it.
void RewardPopup::OnClaimClicked() {
    if (IsBusy()) return;
    GrabRewardPickup();
    Hide();
}

void RewardPopup::OnNoThanksClicked() {
    if (!IsBusy()) Hide();
}

void RewardPopup::OnAdButtonClicked() {
    if (IsBusy()) return;
    // Fixed at the tap, so the payment belongs to the card on which the button was pressed.
    _pendingAdRewardAmount = _currentMoneyReward;
    if (_debugService->SkipAds()) {
        OnAdWatched(true);
        return;
    }
    // Without a connection the tap does nothing and the card stays open, so the player can try
    // again or decline.
    if (!_satelliteService->InternetAvailable()) return;
    _adInProgress = true;
    Orsway::ShowRewarded(_isTaskAdOffer ? _taskAdId : _adId, {this, &Self::OnAdWatched});
}

void RewardPopup::OnAdWatched(bool watched) {
    _adInProgress = false;
    // An advertisement that was not watched leaves the card up with its buttons working again,
    // since the flag is already cleared. An answer that comes after OnDisable has reset the state
    // is dropped.
    if (!watched || _isClosing || !_isShowing) return;
    if (_isTaskAdOffer) {
        // It may have been unlocked at its case while the advertisement ran.
        if (_rewardTaskItem && !_rewardTaskItem->IsCompleted()) {
            _rewardTaskItem->UnlockByAd();
            if (_rewardPickup) _mobileCustomAnalytics->SendRewardedItemEvent(_rewardPickup->PickupType());
            GrabRewardPickup();
        }
    } else if (_pendingAdRewardAmount > 0 && _moneySystem->TryChangeBalance(_pendingAdRewardAmount)) {
        _mobileCustomAnalytics->SendIncomeEvent(_adId, _pendingAdRewardAmount);
    }
    Hide();
}

void RewardPopup::GrabRewardPickup() {
    // Quest cards carry no pickup, so for them this does nothing; for task cards the remote switch
    // decides.
    if (!OrswayConfig::RemoteConfig().grabTaskRewardItemOnClaim || !_rewardPickup) return;
    TaskItemAdUnlock::GiveToHand(*_rewardPickup, *_handsGrabber);
}

void RewardPopup::RequestClose() {
    // Hide leads here through OnHide, and a second call during the animation must not schedule
    // another finish, which would skip a queued card.
    if (std::exchange(_isClosing, true)) return;
    _animator->SetTrigger(HideTrigger);
    // The canvas stays active for the clip's whole length, so the closing animation can be seen to
    // its end.
    Tweens::DelayedCall(this, _popupHideClip->length, [this] { HandleCloseFinished(); });
}

void RewardPopup::HandleCloseFinished() {
    _isClosing = false;
    // This has to come before ApplyEntry overwrites the amount. The flag outlasts the card: after
    // a quest paying 50 and then a task card, the coins fly once, when the task card closes.
    if (_currentMoneyReward > 0) _hasPendingCoinFlight = true;
    _canvasGroup->SetActive(false);
    // With more entries waiting, _isShowing stays true and the pause is held, so the game does not
    // resume between two cards.
    if (!_queue.empty()) {
        ApplyEntry(_queue.front());
        _queue.pop_front();
        Show();
        return;
    }
    _isShowing = false;
    _pauseService->Release(PauseKey);
    if (std::exchange(_hasPendingCoinFlight, false)) _flyingMoneyEffect->Fly({});
}

}  // namespace fernwick
