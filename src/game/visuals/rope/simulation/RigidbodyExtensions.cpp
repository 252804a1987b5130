#include "game/visuals/rope/simulation/RigidbodyExtensions.h"

namespace fernwick::RigidbodyExtensions {

Mat3 GetInvInertiaTensor(const RigidBody& body) {
    const Mat3 axes = glm::mat3_cast(body.Rotation() * body.InertiaTensorRotation());
    const Vec3 inverse = SafeDivide(Vector::One, body.InertiaTensor());
    return Mat3(axes[0] * inverse.x, axes[1] * inverse.y, axes[2] * inverse.z) * glm::transpose(axes);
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
    const float inverseMass = 1 / body.Mass() + Dot(normal, Cross(GetInvInertiaTensor(body) * Cross(arm, normal), arm));
    ApplyImpulseNow(body, point,
                    normal * ((desiredSpeed - damping * Dot(body.PointVelocity(point), normal)) / inverseMass));
}

}  // namespace fernwick::RigidbodyExtensions
