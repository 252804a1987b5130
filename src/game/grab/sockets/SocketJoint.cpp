/*
 * Adds to the jointed base what a single place needs: when a placement is refused, how the
 * colliders end up, and a push on release. `Attach` only starts the glide; the colliders are
 * settled once the joint exists, and the push comes after it has gone.
 */
#include "game/grab/sockets/SocketJoint.h"

namespace fernwick {

void SocketJoint::Describe(Schema<SocketJoint>& schema) {
    schema.Extends<SocketJointBase>()
        .Field("addForceOnUnattach", &SocketJoint::_addForceOnUnattach)
        .Field("forceDirectionType", &SocketJoint::_forceDirectionType)
        .Field("force", &SocketJoint::_force);
}

Vec3 SocketJoint::GetDirectionByType(DirectionType type) const {
    // Stands in the order of `DirectionType`, whose value is the index: `Left` is 3 and picks
    // `Vector::Left`.
    constexpr std::array Directions{Vector::Right, Vector::Up,   Vector::Forward,
                                    Vector::Left,  Vector::Down, Vector::Back};
    return Owner().TransformDirection(Directions.at(static_cast<size_t>(type)));
}

void SocketJoint::Attach(Socketable& socketable, bool force, SceneObject* anchor) {
    // The let-go counts for 0.1 s: after 0.05 s the item is still taken, after 0.2 s it is
    // refused.
    if (!force && socketable.AttachOnlyFromGrab() && socketable.CurrentAfterUngrabTime() <= 0) return;
    if (!Holds(socketable)) GlideIn(socketable, force, anchor, !socketable.KinematicOnAttach());
}

void SocketJoint::OnJointAdded(Socketable& socketable) {
    if (ChangeIsTrigger()) {
        socketable.MakeCollidersTrigger();
    } else {
        socketable.UnmakeCollidersTrigger();
    }
}

void SocketJoint::OnReleased(Socketable& socketable) {
    const Ref<PhysicsBody> body = socketable.GetPickup()->Body();
    if (_addForceOnUnattach && body)
        body->AddForce(GetDirectionByType(_forceDirectionType) * _force, ForceMode::Impulse);
}

}  // namespace fernwick
