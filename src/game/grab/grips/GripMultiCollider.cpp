/*
 * Answers both where the palm goes and how far away the grip is from the same nearest-surface
 * query over its colliders.
 */
#include "game/grab/grips/GripMultiCollider.h"

#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

void GripMultiCollider::Describe(Schema<GripMultiCollider>& schema) {
    schema.Extends<GripBase>()
        .Field("collidersToGrab", &GripMultiCollider::_collidersToGrab)
        .Field("grabNormalOffset", &GripMultiCollider::_grabNormalOffset);
}

void GripMultiCollider::Awake() {
    GripBase::Awake();
    if (_collidersToGrab.empty()) _collidersToGrab = GetComponents<Collider>();
}

Pose GripMultiCollider::GetGrabPoint(HandType, const Pose& attachPoint) {
    const SurfacePoint surface = NearestSurface(_collidersToGrab, attachPoint.position);
    // Without a collider there is no surface to lay the palm on, so the default pose is returned.
    return surface.collider ? PalmOnSurface(surface, attachPoint, _grabNormalOffset) : Pose{};
}

float GripMultiCollider::GetDistanceSquared(HandType, Vec3 from) const {
    return NearestSurface(_collidersToGrab, from).distanceSquared;
}

}  // namespace fernwick
