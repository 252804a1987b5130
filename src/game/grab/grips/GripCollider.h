#pragma once

#include "game/grab/grips/GripBase.h"
#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

/// Held anywhere on the surface of one collider.
class GripCollider final : public GripBase {
public:
    static void Describe(Schema<GripCollider>& schema);

    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    float GetDistanceSquared(HandType hand, Vec3 from) const override;
    /// The middle of the collider, wherever the point is.
    std::optional<Vec3> GetClosestPointOnCollider(Vec3 point) const override;

private:
    Ref<Collider> ColliderToGrab() const { return _colliderToGrab ? _colliderToGrab : GetComponent<Collider>(); }
    SurfacePoint Nearest(Vec3 from) const { return NearestSurface(std::array{ColliderToGrab()}, from); }

    Ref<Collider> _colliderToGrab;  ///< That of its own object, unless given.
    bool _rotateHandByNormal = false;
    float _grabNormalOffset = 0;  ///< Metres from the surface to a hand that is so turned.
};

}  // namespace fernwick
