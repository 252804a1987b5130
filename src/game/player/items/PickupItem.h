#pragma once

#include "game/player/items/ItemBase.h"

namespace fernwick {

class IActorCarryService;
class Pickup;
class Socketable;

/// A loose thing, available while nothing holds it and the player's hand could.
class PickupItem final : public ItemBase {
public:
    static void Describe(Schema<PickupItem>& schema);

    bool Available() const override;

private:
    void Inject(Container& services) override;

    Ref<Pickup> _pickup;
    Ref<Socketable> _socketable;  ///< Left out, it is the one on this object, if any.

    Ref<IActorCarryService> _actorCarryService;
};

}  // namespace fernwick
