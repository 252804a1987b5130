#pragma once

#include <array>
#include <optional>
#include <span>

#include "game/core/PhysicsLayers.h"
#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

/// The steps that every gun with a ray shares.
namespace GunHit {

/// The guests' walking capsules. A shot never pushes a body through a collider on this layer: the guest answers
/// through its hit receivers instead.
constexpr int ActorsLocomotionLayer = PhysicsLayers::ActorsLocomotion;
/// More receivers than this on one object and its ancestors are left out: a shot allocates nothing.
constexpr int MaxReceivers = 16;

/// The receivers on the hit collider's object and then on each of its ancestors, nearest first.
int FindReceivers(const RaycastHit& hit, std::span<Ref<IGunAffectable>> found);
/// Tells every receiver on the hit collider's object and then on each of its ancestors. False if there is none.
bool AffectReceivers(IGun& gun, const RaycastHit& hit, float force, Vec3 direction);
/// The same, with a force for each receiver as `forceOf(receiver)` gives it.
template <class ForceOf>
bool AffectReceivers(IGun& gun, const RaycastHit& hit, Vec3 direction, ForceOf&& forceOf) {
    std::array<Ref<IGunAffectable>, MaxReceivers> receivers;
    const int count = FindReceivers(hit, receivers);
    for (int i = 0; i < count; ++i)
        if (receivers[i]) receivers[i]->GunAffect(gun, hit, forceOf(*receivers[i]), direction);
    return count > 0;
}
/// What a shot along the crosshair's ray meets: the first hit, or else a guest's bone that the ray passes by within
/// the body's drawn skin, nearer than that hit, so that a shot at a sleeve is not lost on the wall behind it.
std::optional<RaycastHit> AimAlong(const Ray& ray, float maxDistance, QueryFilter filter);
/// Changes the velocity of the hit body, at the hit point, unless it is a guest's capsule.
void Push(const RaycastHit& hit, Vec3 velocityChange);
/// Just off the surface, facing away from it.
Pose DecalPose(const RaycastHit& hit);

}  // namespace GunHit

}  // namespace fernwick
