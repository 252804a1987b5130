#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Held anywhere on the nearest of several colliders.
class GripColliders final : public GripBase {
public:
    static void Describe(Schema<GripColliders>& schema);

    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    float GetDistanceSquared(HandType hand, Vec3 from) const override;
    std::optional<Vec3> GetClosestPointOnCollider(Vec3 point) const override;

private:
    void Awake() override;

    std::vector<Ref<Collider>> _collidersToGrab;  ///< All at and below it, unless given.
    bool _rotateHandByNormal = false;
};

}  // namespace fernwick
