#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Held palm first, a little way off the nearest of several colliders.
class GripMultiCollider final : public GripBase {
public:
    static void Describe(Schema<GripMultiCollider>& schema);

    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    /// Takes no account of the weight.
    float GetDistanceSquared(HandType hand, Vec3 from) const override;

private:
    void Awake() override;

    std::vector<Ref<Collider>> _collidersToGrab;  ///< Those of its own object, unless given.
    float _grabNormalOffset = 0;                  ///< Metres.
};

}  // namespace fernwick
