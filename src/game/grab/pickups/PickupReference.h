#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Pickup;

/// Marks colliders that belong to a pickup elsewhere in the scene: whatever finds them treats them as that pickup.
class PickupReference final : public Component {
public:
    static void Describe(Schema<PickupReference>& schema);

    Ref<fernwick::Pickup> Pickup() const { return _pickup; }

private:
    Ref<fernwick::Pickup> _pickup;
};

}  // namespace fernwick
