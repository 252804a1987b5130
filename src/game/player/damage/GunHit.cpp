#include "game/player/damage/GunHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

int GunHit::FindReceivers(const RaycastHit& hit, std::span<Ref<IGunAffectable>> found) {
    return hit.collider ? hit.collider->GetComponentsInParent<IGunAffectable>(found) : 0;
}

bool GunHit::AffectReceivers(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) {
    return AffectReceivers(gun, hit, direction, [force](IGunAffectable&) { return force; });
}

void GunHit::Push(const RaycastHit& hit, Vec3 velocityChange) {
    const Ref<RigidBody> body = hit.GetRigidBody();
    if (!body || hit.collider->Owner().Layer() == ActorsLocomotionLayer) return;
    body->AddForceAtPosition(velocityChange, hit.point, ForceMode::VelocityChange);
}

Pose GunHit::DecalPose(const RaycastHit& hit) { return {hit.point + hit.normal * 0.001f, LookRotation(hit.normal)}; }

}  // namespace fernwick
