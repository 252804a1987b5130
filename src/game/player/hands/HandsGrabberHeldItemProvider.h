/*
 * Answers what the player holds by combining the grabber, an optional carry service and the item
 * remembered from the last finished grab.
 */
#pragma once

#include "engine/scene/services/Service.h"
#include "game/player/hands/IHeldItemProvider.h"

namespace fernwick {

class HandsGrabber;
class IActorCarryService;

class HandsGrabberHeldItemProvider final : public Service, public IHeldItemProvider {
public:
    Ref<IItem> HeldItem() const override { return _heldItem; }
    bool IsHoldingAnything() const override;
    bool PickupInTransition() const override;
    Ref<Socketable> TryGetHeldSocketable() const override;

private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    Ref<SceneObject> HeldObject() const override;
    void OnItemGrabbed();
    void OnItemDropped();

    Ref<HandsGrabber> _handsGrabber;
    // Null where the scene binds none, so test it before each use.
    Ref<IActorCarryService> _actorCarryService;
    // Set between a finished grab and its finished drop.
    Ref<IItem> _heldItem;
};

}  // namespace fernwick
