/*
 * Offers the nearest point of one collider as the hold, either with the hand's own rotation or
 * with the palm turned to the face. Pose and distance both go through Nearest, so they agree on
 * the point.
 */
#include "game/grab/grips/GripCollider.h"

namespace fernwick {

void GripCollider::Describe(Schema<GripCollider>& schema) {
    schema.Extends<GripBase>()
        .Field("colliderToGrab", &GripCollider::_colliderToGrab)
        .Field("rotateHandByNormal", &GripCollider::_rotateHandByNormal)
        .Field("grabNormalOffset", &GripCollider::_grabNormalOffset);
}

Pose GripCollider::GetGrabPoint(HandType, const Pose& attachPoint) {
    const SurfacePoint surface = Nearest(attachPoint.position);
    if (!surface.collider) return {};
    return _rotateHandByNormal ? PalmOnSurface(surface, attachPoint, _grabNormalOffset)
                               : Pose{surface.point, attachPoint.rotation};
}

float GripCollider::GetDistanceSquared(HandType, Vec3 from) const {
    const SurfacePoint surface = Nearest(from);
    // Without a collider the grip counts as farthest. Otherwise weight shrinks the distance: 0.04
    // at weight 2 gives 0.02.
    return surface.collider ? surface.distanceSquared / Weight() : MaxFloat;
}

std::optional<Vec3> GripCollider::GetClosestPointOnCollider(Vec3) const {
    const Ref<Collider> collider = ColliderToGrab();
    if (!collider) return std::nullopt;
    return Lerp(collider->WorldBounds().Min(), collider->WorldBounds().Max(), 0.5f);
}

}  // namespace fernwick
