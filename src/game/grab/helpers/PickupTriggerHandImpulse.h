#pragma once

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

/// The recoil of the item on its object.
class PickupTriggerHandImpulse final : public Component {
public:
    static void Describe(Schema<PickupTriggerHandImpulse>& schema);

    /// At a point of the world, or else at the centre of mass.
    void HandImpulse(Vec3 direction, std::optional<Vec3> fromPosition = {});

private:
    void Awake() override { _pickup = GetComponent<Pickup>(); }

    float _handImpulse = 0;  ///< Newton seconds.

    Ref<Pickup> _pickup;
};

}  // namespace fernwick
