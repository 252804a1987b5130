#pragma once

#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

/// The steps that every gun with a ray shares.
namespace GunHit {

/// Guests are moved by their hit receivers, never by a push on the capsule that walks them about.
constexpr int ActorsLocomotionLayer = 15;

/// Tells every receiver on the hit collider's object and then on each of its ancestors. False if there is none.
bool AffectReceivers(IGun& gun, const RaycastHit& hit, float force, Vec3 direction);
/// Changes the velocity of the hit body, at the hit point, unless it is a guest's capsule.
void Push(const RaycastHit& hit, Vec3 velocityChange);
/// Just off the surface, facing away from it.
Pose DecalPose(const RaycastHit& hit);

}  // namespace GunHit

}  // namespace fernwick
