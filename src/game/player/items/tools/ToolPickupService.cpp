#include "game/player/items/tools/ToolPickupService.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/items/tools/PickupTypesSelection.h"

namespace fernwick {

void ToolPickupService::Inject(Container& services) {
    services.Fill(_pickupPooling, _handsGrabber, _heldItemProvider, _playerAnimatorService);
}

bool ToolPickupService::IsHoldingOneOf(std::span<const PickupTypes> pickupTypes) const {
    const Ref<PickupPoolingItem> held = _heldItemProvider->TryGetHeldComponent<PickupPoolingItem>();
    return held && Contains(pickupTypes, held->ItemType());
}

bool ToolPickupService::IsHoldingOneOf(const PickupTypesSelection& selection) const {
    const Ref<PickupPoolingItem> held = _heldItemProvider->TryGetHeldComponent<PickupPoolingItem>();
    return held && selection.Takes(held->ItemType());
}

bool ToolPickupService::Pickup(std::span<const PickupTypes> pickupTypes) {
    Ref<PickupPoolingItem> tool;
    return !IsHoldingOneOf(pickupTypes) && Pickup(Random::Pick(pickupTypes), tool);
}

bool ToolPickupService::Pickup(PickupTypes pickupType, Ref<PickupPoolingItem>& poolingItem) {
    poolingItem = _heldItemProvider->TryGetHeldComponent<PickupPoolingItem>();
    if (poolingItem && poolingItem->ItemType() == pickupType) return false;

    // What the hand lets go of for the tool may reach through a wall that the player stands close to.
    _handsGrabber->LetGoToTake(nullptr);
    poolingItem = _pickupPooling->TryGet(pickupType);
    if (!poolingItem) poolingItem = TakeBackVanishing(pickupType);
    if (!poolingItem) throw std::runtime_error(fmt::format("{} not found in pickup pooling.", pickupType.Name()));
    _handsGrabber->Grab(poolingItem->GetPickup(), true);
    _playerAnimatorService->PlayPullItemAnimation();
    return true;
}

// The pool will not take a tool from the floor while it shrinks away, but a player who asks for it again before then
// still wants one in the hand, and that one is on its way back anyway.
Ref<PickupPoolingItem> ToolPickupService::TakeBackVanishing(PickupTypes pickupType) {
    for (const Ref<PickupPoolingItem>& item : _pickupPooling->GetBusyItems(pickupType)) {
        if (!item->IsVanishing()) continue;
        _pickupPooling->Release(*item);
        return _pickupPooling->TryGet(pickupType);
    }
    return nullptr;
}

void ToolPickupService::Release(PickupPoolingItem& poolingItem) {
    if (_heldItemProvider->TryGetHeldComponent<PickupPoolingItem>() == &poolingItem) _handsGrabber->Drop();
    _pickupPooling->Release(poolingItem);
}

}  // namespace fernwick
