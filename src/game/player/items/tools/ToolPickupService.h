#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class HandsGrabber;
class IHeldItemProvider;
class PickupPooling;
class PickupPoolingItem;
class PickupTypesSelection;
class PlayerAnimatorService;

/// Conjures a tool out of the pool and straight into the hand, which first drops whatever else it held.
class ToolPickupService final : public Service {
public:
    /// One of these, at random. False when the hand has one already. A tool that is shrinking away after a drop is
    /// taken back for it; throws when the pool still has none to give.
    bool Pickup(std::span<const PickupTypes> pickupTypes);
    /// The same for one kind. Either way `poolingItem` is the tool in the hand.
    bool Pickup(PickupTypes pickupType, Ref<PickupPoolingItem>& poolingItem);
    /// Takes a tool back, out of the hand if need be.
    void Release(PickupPoolingItem& poolingItem);

    bool IsHoldingOneOf(std::span<const PickupTypes> pickupTypes) const;
    /// One that the selection hands out or accepts.
    bool IsHoldingOneOf(const PickupTypesSelection& selection) const;

private:
    void Inject(Container& services) override;
    Ref<PickupPoolingItem> TakeBackVanishing(PickupTypes pickupType);

    Ref<PickupPooling> _pickupPooling;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick
