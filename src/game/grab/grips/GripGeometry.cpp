/*
 * Shared geometry for the grips: the nearest surface point, and hand rotations for handles and
 * faces.
 */
#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

Quat HoldRotation(Vec3 forward, Vec3 up, const Pose& hand, bool allowUpsideDown) {
    // A hand whose up opposes the handle's gets -up, and so keeps its flipped hold.
    return LookRotation(forward, allowUpsideDown && Dot(up, hand.Up()) < 0 ? -up : up);
}

SurfacePoint NearestSurface(std::span<const Ref<Collider>> colliders, Vec3 from) {
    SurfacePoint nearest;
    for (Collider* collider : colliders) {
        if (!collider) continue;
        const Vec3 point = collider->ClosestPoint(from);
        if (const float distance = DistanceSquared(from, point); distance < nearest.distanceSquared)
            nearest = {collider, point, distance};
    }
    return nearest;
}

Pose PalmOnSurface(const SurfacePoint& surface, const Pose& hand, float offset) {
    const Vec3 toSurface = surface.point - hand.position;
    // ClosestPoint gives no normal, so a ray towards that point fetches it. A hand exactly on the
    // point has no direction to normalise and probes along Forward.
    const Ray probe{hand.position, IsZero(toSurface) ? Vector::Forward : Normalized(toSurface)};
    const std::optional<RaycastHit> hit = surface.collider ? surface.collider->Raycast(probe) : std::nullopt;
    if (!hit) return {surface.point, hand.rotation};
    return {surface.point + hit->normal * offset, LookRotation(-hit->normal, Cross(hand.Right(), hit->normal))};
}

}  // namespace fernwick
