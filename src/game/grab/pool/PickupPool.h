#pragma once

#include "game/grab/pickups/Pickup.h"
#include "game/pooling/keyed/ComponentPoolBase.h"

namespace fernwick {

/// Copies of some pickups, of which any that is switched off is free. Unlike `PickupsPool`, which hands out the
/// pickups placed in it in turn, it makes its copies itself and hands out only free ones.
class PickupPool final : public ComponentPoolBase<Pickup> {
public:
    static void Describe(Schema<PickupPool>& schema);
};

}  // namespace fernwick
