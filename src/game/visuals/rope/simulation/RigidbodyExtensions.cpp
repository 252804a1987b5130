/*
 * Works out inertia tensors and changes a body's velocities directly. SetPointVelocityNow turns a
 * wanted speed into an impulse and hands it to ApplyImpulseNow, which ignores bodies that are not
 * dynamic.
 */
#include "game/visuals/rope/simulation/RigidbodyExtensions.h"

namespace fernwick::RigidbodyExtensions {
namespace {

/// The tensor whose principal values are `diagonal` about the axes of `rotation`.
Mat3 TurnedDiagonal(Quat rotation, Vec3 diagonal) {
    const Mat3 axes = glm::mat3_cast(rotation);
    // Scales each axis, then turns back with the transpose, which for a rotation is its inverse.
    return Mat3(axes[0] * diagonal.x, axes[1] * diagonal.y, axes[2] * diagonal.z) * glm::transpose(axes);
}

}  // namespace

Mat3 GetLocalInertiaTensor(const RigidBody& body) {
    return TurnedDiagonal(body.InertiaTensorRotation(), body.InertiaTensor());
}

Mat3 GetInertiaTensor(const RigidBody& body) {
    const Mat3 turn = glm::mat3_cast(body.Rotation());
    return turn * GetLocalInertiaTensor(body) * glm::transpose(turn);
}

Mat3 GetInvInertiaTensor(const RigidBody& body) {
    // Inverting a turned diagonal only needs the reciprocals of its values under the same turn, so
    // no matrix is inverted.
    return TurnedDiagonal(body.Rotation() * body.InertiaTensorRotation(),
                          SafeDivide(Vector::One, body.InertiaTensor()));
}

void ApplyImpulseNow(RigidBody& body, Vec3 point, Vec3 impulse) {
    if (!body.IsDynamic() || body.Mass() == 0 || impulse == Vector::Zero) return;
    body.SetVelocity(body.Velocity() + impulse / body.Mass());
    body.SetAngularVelocity(body.AngularVelocity() +
                            GetInvInertiaTensor(body) * Cross(point - body.WorldCenterOfMass(), impulse));
}

void SetPointVelocityNow(RigidBody& body, Vec3 point, Vec3 normal, float desiredSpeed, float damping) {
    if (body.Mass() == 0) return;
    const Vec3 arm = point - body.WorldCenterOfMass();
    // How much speed along `normal` a unit impulse at the point gives. For a mass of 2 pushed
    // through its centre it is 0.5, so a speed of 3 from rest takes an impulse of 6. Off centre
    // the turning term adds to it.
    const float inverseMass = 1 / body.Mass() + Dot(normal, Cross(GetInvInertiaTensor(body) * Cross(arm, normal), arm));
    ApplyImpulseNow(body, point,
                    normal * ((desiredSpeed - damping * Dot(body.PointVelocity(point), normal)) / inverseMass));
}

}  // namespace fernwick::RigidbodyExtensions
