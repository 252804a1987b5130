#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

/// Impulses that show in a body's velocity at once, not after the next step. A body that is not free takes none.
namespace fernwick::RigidbodyExtensions {

/// In the body's own axes.
Mat3 GetLocalInertiaTensor(const RigidBody& body);
/// In the world's axes.
Mat3 GetInertiaTensor(const RigidBody& body);
/// In the world's axes. An axis without inertia does not turn.
Mat3 GetInvInertiaTensor(const RigidBody& body);

void ApplyImpulseNow(RigidBody& body, Vec3 point, Vec3 impulse);

/// Gives a point of the body this speed along `normal`, on top of the share of its own that `damping` leaves it.
void SetPointVelocityNow(RigidBody& body, Vec3 point, Vec3 normal, float desiredSpeed, float damping);

}  // namespace fernwick::RigidbodyExtensions
