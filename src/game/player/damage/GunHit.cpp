/*
 * Carries a shot from aim to effect: `AimAlong` finds what is met, `AffectReceivers` tells the
 * receivers on it, and `Push` and `DecalPose` serve the hit body and the mark. The functions keep
 * no state, so a gun can combine them as it needs.
 */
#include "game/player/damage/GunHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PhysicsLayers.h"
#include "game/player/finder/BodySkin.h"

namespace fernwick {

int GunHit::FindReceivers(const RaycastHit& hit, std::span<Ref<IGunAffectable>> found) {
    // An empty hit yields 0, which makes `AffectReceivers` return false.
    return hit.collider ? hit.collider->GetComponentsInParent<IGunAffectable>(found) : 0;
}

bool GunHit::AffectReceivers(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) {
    return AffectReceivers(gun, hit, direction, [force](IGunAffectable&) { return force; });
}

std::optional<RaycastHit> GunHit::AimAlong(const Ray& ray, float maxDistance, QueryFilter filter) {
    std::optional<RaycastHit> hit = Physics::Raycast(ray, maxDistance, filter);
    const QueryFilter bodies(filter.layers & LayerMask::Of(PhysicsLayers::ActorBodies), filter.triggers);
    // The wider search is skipped when the filter admits no bodies or the ray has already met one.
    if (bodies.layers.IsEmpty() || (hit && bodies.layers.Contains(hit->collider->Owner().Layer()))) return hit;
    // The bone nearest the ray wins; only one that lies a skin before what the ray met, so that what is pressed
    // against a body is still what is hit.
    const float nearerThan = hit ? hit->distance - BodySkin : maxDistance;
    std::array<RaycastHit, 8> near;
    const int count = Physics::SphereCastAll(ray, BodySkin, near, hit ? hit->distance : maxDistance, bodies);
    float leastMiss = Infinity;
    for (const RaycastHit& candidate : std::span(near).first(size_t(count))) {
        // The depth is that of the touched point along the ray, not the distance that the sphere
        // travelled. With a wall at 3 m the bound is 2.95, so a bone at 2.9 counts and one at 2.97
        // does not.
        if (candidate.distance == 0 || Dot(candidate.point - ray.origin, ray.direction) >= nearerThan) continue;
        // With a direction of unit length, this is the point's distance from the ray's line.
        const float miss = Length(Cross(candidate.point - ray.origin, ray.direction));
        if (miss >= leastMiss) continue;
        leastMiss = miss;
        hit = candidate;
    }
    return hit;
}

void GunHit::Push(const RaycastHit& hit, Vec3 velocityChange) {
    const Ref<RigidBody> body = hit.GetRigidBody();
    if (!body || hit.collider->Owner().Layer() == ActorsLocomotionLayer) return;
    body->AddForceAtPosition(velocityChange, hit.point, ForceMode::VelocityChange);
}

Pose GunHit::DecalPose(const RaycastHit& hit) { return {hit.point + hit.normal * 0.001f, LookRotation(hit.normal)}; }

}  // namespace fernwick
