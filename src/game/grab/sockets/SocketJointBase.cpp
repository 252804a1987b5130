/*
 * Holds items by physics joints, each made when the item's glide has ended. `GlideIn` subscribes
 * to that end and starts the glide; the handler then adds the joint and lets the subclass settle
 * the colliders. A release runs the other way: subscription and joint go first, then the base
 * gives up the item, the subclass tidies up, and listeners are told last. Each update step also
 * measures the pull on the joints.
 */
#include "game/grab/sockets/SocketJointBase.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"

namespace fernwick {

void SocketJointBase::Describe(Schema<SocketJointBase>& schema) {
    schema.Extends<SocketBase>()
        .Field("rigidbody", &SocketJointBase::_rigidbody)
        .Field("isFixedJoint", &SocketJointBase::_isFixedJoint)
        .Field("breakForward", &SocketJointBase::_breakForward)
        .Field("breakDot", &SocketJointBase::_breakDot);
}

void SocketJointBase::GlideIn(Socketable& socketable, bool force, SceneObject* anchor, bool unfreeze) {
    Admit(socketable, anchor, false);
    socketable.MakeCollidersTrigger();
    // Added before `Seat`, so that even a glide that ended within that call would be noticed.
    socketable.GetPickup()->RespawnAnimationEnd.Add(this, &SocketJointBase::OnRespawnAnimationEnd);
    Seat(socketable, force, unfreeze);
}

void SocketJointBase::OnRespawnAnimationEnd(Pickup& pickup) {
    // Serves one glide only. Left in place, it would make another joint at the item's next respawn
    // glide, and the first would drop out of `_joints`.
    pickup.RespawnAnimationEnd.Remove(this, &SocketJointBase::OnRespawnAnimationEnd);
    AddJoint(*pickup.GetSocketable());
    OnJointAdded(*pickup.GetSocketable());
}

void SocketJointBase::AddJoint(Socketable& socketable) {
    socketable.GetPickup()->UpdateRespawnTransform();
    const Ref<PhysicsBody> item = socketable.GetPickup()->Body();
    if (!item) return;

    SceneObject& holder = _rigidbody ? _rigidbody->Owner() : Owner();
    if (_isFixedJoint) {
        _joints[socketable] = holder.AddComponent<FixedJoint>([&](FixedJoint& joint) { joint.Connect(item); });
        return;
    }
    const Vec3 point = AttachPointFor(socketable).Position();
    item->SetCenterOfMass(item->GetPose().InverseTransformPoint(point));
    _joints[socketable] = holder.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& joint) {
        joint.Connect(item);
        // Both anchors are the same world point, each in its own object's space. With an
        // unrotated, unscaled holder at (1, 0, 0) and the point at (1, 2, 0), this one is (0, 2,
        // 0).
        joint.SetAnchor(holder.InverseTransformPoint(point));
        joint.SetConnectedAnchor(item->Owner().InverseTransformPoint(point));
        joint.SetMotion(JointMotion::Locked);
        joint.SetAngularMotion(JointMotion::Locked);
    });
}

void SocketJointBase::RemoveJoint(Socketable& socketable) {
    // Matters for an item released in mid-glide: it has no joint yet, and would otherwise be given
    // one after it had left.
    socketable.GetPickup()->RespawnAnimationEnd.Remove(this, &SocketJointBase::OnRespawnAnimationEnd);
    if (const Ref<PhysicsBody> item = socketable.GetPickup()->Body()) item->ResetCenterOfMass();
    if (const auto entry = _joints.extract(socketable); entry && entry.mapped()) {
        entry.mapped()->SetEnabled(false);
        entry.mapped()->Destroy();
    }
}

void SocketJointBase::Unattach(Socketable& socketable, bool force) {
    if ((socketable.NeedForceToUnattach() && !force) || !Holds(socketable)) return;
    RemoveJoint(socketable);
    Release(socketable);
    OnReleased(socketable);
    Unattached(*this, socketable);
}

void SocketJointBase::UpdateStep() {
    SocketBase::UpdateStep();
    const auto isBroken = [this](const auto& entry) {
        return entry.first && entry.second && IsTornOut(*entry.first, *entry.second);
    };
    // The search is over before anything is released, because a release takes entries out of
    // `_joints`.
    if (CanUnattach() && std::ranges::any_of(_joints, isBroken)) ForceUnattach();
}

// The pull must be both strong enough and in the right direction. With a break force of 100 and
// `_breakDot` at 0.5, a pull of 150 at 45 degrees (cosine 0.71) tears the item out, and one at 90
// degrees (cosine 0) does not. A break force of 0 or less never gives way.
bool SocketJointBase::IsTornOut(const Socketable& socketable, const Joint& joint) const {
    const Vec3 pull = joint.CurrentForce();
    const Vec3 forward = _breakForward ? _breakForward->Forward() : Owner().Forward();
    return socketable.BreakForce() > 0 && Length(pull) > socketable.BreakForce() &&
           Dot(Normalized(pull), forward) > _breakDot;
}

}  // namespace fernwick
