#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class Socketable;

/// What is in the player's right hand.
class IHeldItemProvider {
public:
    /// When the item has arrived.
    Event<Ref<IItem>> ItemPickedUp;
    /// While it is still the `HeldItem`.
    Event<Ref<IItem>> ItemDropped;

    /// Null while an item is on its way, and for a carried guest.
    virtual Ref<IItem> HeldItem() const = 0;
    /// How the held item is used, if it can be.
    Ref<IUsable> HeldUsable() const {
        const Ref<IItem> item = HeldItem();
        return item ? item->Usable() : nullptr;
    }
    /// Those two count here.
    virtual bool IsHoldingAnything() const = 0;
    virtual bool PickupInTransition() const = 0;

    virtual Ref<Socketable> TryGetHeldSocketable() const = 0;
    /// From the pickup's own object, from the moment that it is grabbed.
    template <class T>
    Ref<T> TryGetHeldComponent() const {
        const Ref<SceneObject> held = HeldObject();
        return held ? held->GetComponent<T>() : nullptr;
    }

protected:
    ~IHeldItemProvider() = default;
    virtual Ref<SceneObject> HeldObject() const = 0;
};

}  // namespace fernwick
