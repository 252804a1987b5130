/*
 * Shows an advertisement button while a task item is earned but still locked, and pays out once
 * the advertisement has been watched. Visibility is worked out afresh at start and on each
 * availability change heard while enabled. Paying out unlocks the item, reports the reward and
 * moves the pickup from its socket to the right hand.
 */
#include "game/hud/taskitems/TaskItemAdUnlock.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/hud/ads/AdWorldButton.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/publisher/OrswayConfig.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void TaskItemAdUnlock::Describe(Schema<TaskItemAdUnlock>& schema) {
    schema.Required("taskItem", &TaskItemAdUnlock::_taskItem)
        .Required("adButton", &TaskItemAdUnlock::_adButton)
        .Field("adCanvas", &TaskItemAdUnlock::_adCanvas);
}

void TaskItemAdUnlock::Inject(Container& services) { services.Fill(_handsGrabber, _mobileCustomAnalytics); }

void TaskItemAdUnlock::OnEnable() {
    ListenWhileEnabled(_adButton, &AdWorldButton::OnAdWatched, &TaskItemAdUnlock::OnAdWatched);
    ListenWhileEnabled(_taskItem, &TaskItem::OnAdUnlockAvailabilityChanged, &TaskItemAdUnlock::RefreshVisibility);
}

void TaskItemAdUnlock::RefreshVisibility() {
    // The same three conditions as in `TaskItem::CanBeAdUnlocked`; a change to one needs the same
    // change in the other.
    SetAdButtonActive(OrswayConfig::RemoteConfig().unlockTaskItemsWithAd && _taskItem->IsEarned() &&
                      !_taskItem->IsCompleted());
}

void TaskItemAdUnlock::SetAdButtonActive(bool active) {
    _adButton->Owner().SetActive(active);
    if (_adCanvas) _adCanvas->SetActive(active);
}

void TaskItemAdUnlock::OnAdWatched() {
    // The reward card may have unlocked it meanwhile.
    if (!_taskItem->IsCompleted()) {
        // Comes before the hand-over, because it lets the socket release and makes the pickups
        // grabbable.
        _taskItem->UnlockByAd();
        if (const Ref<Pickup> pickup = _taskItem->GetPickup())
            _mobileCustomAnalytics->SendRewardedItemEvent(pickup->PickupType());
        GrabPickup();
    }
    // Outside the condition, so the button also goes when the item had been unlocked some other
    // way.
    SetAdButtonActive(false);
}

void TaskItemAdUnlock::GrabPickup() {
    if (const Ref<Pickup> pickup = _taskItem->GetPickup()) GiveToHand(*pickup, *_handsGrabber);
}

void TaskItemAdUnlock::GiveToHand(Pickup& pickup, HandsGrabber& hand) {
    if (const Ref<Socketable> socketable = pickup.GetSocketable(); socketable && socketable->IsAttached()) {
        // Detached before the hand takes it, so that the socket and the hand do not hold the
        // pickup at once.
        if (const Ref<SocketBase> socket = socketable->LastSocket()) socket->ForceUnattach(*socketable, false);
    }
    // The hand must be empty for the grab. What it held is dropped even if the pickup then turns
    // out to have no main grip, which leaves the hand empty.
    if (hand.IsGrabbed()) hand.Drop(HandType::Right, false, false);
    if (const Ref<GripBase> grip = pickup.MainGrip()) {
        hand.Grab(grip, HandType::Right, {.playSound = true, .fromRegrab = false, .instant = true});
    }
}

}  // namespace fernwick
