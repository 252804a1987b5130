/*
 * Searches a list of colliders for the point nearest the hand and uses that one search for pose,
 * weighted distance and closest point.
 */
#include "game/grab/grips/GripColliders.h"

#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

void GripColliders::Describe(Schema<GripColliders>& schema) {
    schema.Extends<GripBase>()
        .Field("collidersToGrab", &GripColliders::_collidersToGrab)
        .Field("rotateHandByNormal", &GripColliders::_rotateHandByNormal);
}

void GripColliders::Awake() {
    // The base call caches the pickup; leaving it out would make each GetPickup search the parents
    // again.
    GripBase::Awake();
    // Filled here once, so colliders added later are not found.
    if (_collidersToGrab.empty()) _collidersToGrab = GetComponentsInChildren<Collider>();
}

Pose GripColliders::GetGrabPoint(HandType, const Pose& attachPoint) {
    const SurfacePoint surface = NearestSurface(_collidersToGrab, attachPoint.position);
    return _rotateHandByNormal ? PalmOnSurface(surface, attachPoint, 0) : Pose{surface.point, attachPoint.rotation};
}

float GripColliders::GetDistanceSquared(HandType, Vec3 from) const {
    return NearestSurface(_collidersToGrab, from).distanceSquared / Weight();
}

std::optional<Vec3> GripColliders::GetClosestPointOnCollider(Vec3 point) const {
    return NearestSurface(_collidersToGrab, point).point;
}

}  // namespace fernwick
