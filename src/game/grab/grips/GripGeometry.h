#pragma once

#include "engine/physics/Collider.h"
#include "game/core/Game.h"

namespace fernwick {

/// The hand's rotation on a handle whose axis is `up`. If allowed, a hand that comes upside down stays so.
Quat HoldRotation(Vec3 forward, Vec3 up, const Pose& hand, bool allowUpsideDown);

struct SurfacePoint {
    Collider* collider = nullptr;  ///< Null when there was none to choose from.
    Vec3 point;
    float distanceSquared = MaxFloat;
};

/// Of equally near colliders, the first.
SurfacePoint NearestSurface(std::span<const Ref<Collider>> colliders, Vec3 from);

/// The hand laid on the surface with its palm against it, `offset` metres out. If no face is found it is not turned.
Pose PalmOnSurface(const SurfacePoint& surface, const Pose& hand, float offset);

}  // namespace fernwick
