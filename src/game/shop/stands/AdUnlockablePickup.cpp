/*
 * Offers a tool for one advertisement and remembers the unlock under an id in the save. At start
 * the show pieces are locked and the scene objects are set to match the saved state. Watching the
 * advertisement saves the unlock, switches those objects over and hands out a copy at once; later
 * copies come through the pickup button, which goes straight to the same hand-out.
 */
#include "game/shop/stands/AdUnlockablePickup.h"

#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/hud/ads/AdWorldButton.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/shop/stands/AdPickup.h"

namespace fernwick {

void AdUnlockablePickup::Describe(Schema<AdUnlockablePickup>& schema) {
    schema.Required("id", &AdUnlockablePickup::_id)
        .Required("adButton", &AdUnlockablePickup::_adButton)
        .Required("pickupButton", &AdUnlockablePickup::_pickupButton)
        .Required("pickups", &AdUnlockablePickup::_pickups)
        .Field("sockets", &AdUnlockablePickup::_sockets)
        .Field("objectsToHideOnUnlock", &AdUnlockablePickup::_objectsToHideOnUnlock)
        .Field("objectToShowOnUnlock", &AdUnlockablePickup::_objectToShowOnUnlock);
}

void AdUnlockablePickup::Inject(Container& services) { services.Fill(_saveService, _analytics, _toolPickupService); }

void AdUnlockablePickup::Start() {
    // Needs at least one pickup. If the first has no pooling component this stays null, and
    // `GrabItem` then hands out nothing.
    _poolingItem = _pickups.front()->GetComponent<PickupPoolingItem>();
    // Done even when the tool is unlocked already, and not undone by the unlock: the hand gets an
    // item from the pool, so the show pieces stay fixed.
    AdPickup::Lock(_pickups, _sockets, *_adButton);
    UpdateObjectsOnUnlock(_saveService->IsToolUnlocked(_id));
}

void AdUnlockablePickup::OnEnable() {
    ListenWhileEnabled(_adButton, &AdWorldButton::OnAdWatched, &AdUnlockablePickup::OnAdWatched);
    ListenWhileEnabled(_pickupButton, &WorldButton::OnPress, &AdUnlockablePickup::GrabItem);
}

void AdUnlockablePickup::UpdateObjectsOnUnlock(bool unlocked) {
    // Both lists are set whichever way the state goes: true hides the first and shows the second,
    // false does the reverse.
    for (const Ref<SceneObject>& object : _objectsToHideOnUnlock) object->SetActive(!unlocked);
    for (const Ref<SceneObject>& object : _objectToShowOnUnlock) object->SetActive(unlocked);
}

void AdUnlockablePickup::OnAdWatched() {
    _analytics->SendRewardedItemEvent(_pickups.front()->PickupType());
    _saveService->MarkToolUnlocked(_id);
    UpdateObjectsOnUnlock(true);
    GrabItem();
}

void AdUnlockablePickup::GrabItem() {
    if (_poolingItem) _previousItem.HandOut(*_toolPickupService, _poolingItem->ItemType());
}

}  // namespace fernwick
