/*
 * Seats items by making their colliders triggers and, if freezing is on, locking them. From then
 * on it compares each frozen item with its seat, in the regular or the late update, and has the
 * pickup correct any difference.
 */
#include "game/grab/sockets/Socket.h"

namespace fernwick {

void Socket::Describe(Schema<Socket>& schema) {
    schema.Extends<SocketBase>()
        .Field("freezeOnAttach", &Socket::_freezeOnAttach)
        .Field("inLateUpdate", &Socket::_inLateUpdate);
}

void Socket::Attach(Socketable& socketable, bool force, SceneObject*) {
    if (Holds(socketable)) return;
    Admit(socketable, nullptr, _freezeOnAttach);
    socketable.MakeCollidersTrigger();
    if (_freezeOnAttach) socketable.GetPickup()->SetKinematicLock(true);
    Seat(socketable, force, false);
}

void Socket::UpdateStep() {
    // The base step may release grabbed items, so it runs before the seats are checked.
    SocketBase::UpdateStep();
    if (!_inLateUpdate) UpdateTransforms();
}

void Socket::LateUpdate() {
    if (_inLateUpdate) {
        UpdateTransforms();
    } else {
        Component::LateUpdate();
    }
}

void Socket::UpdateTransforms() {
    if (!_freezeOnAttach) return;
    for (Socketable* item : Socketables()) {
        if (!item || item->GetPickup()->IsInAnimation() || item->GetPickup()->IsInHand()) continue;
        // An item that is written to counts as moving, and would never be batched.
        const Pose pose = CalculateAttachPoint(*item).WorldPose();
        // Calculating the pose has already moved the object that serves as the pickup's spawn
        // point, so the pickup has an up-to-date place to go to.
        if (!Approximately(pose.position, item->Owner().Position()) ||
            !Approximately(pose.rotation, item->Owner().Rotation()))
            item->GetPickup()->UpdateRespawnTransform();
    }
}

}  // namespace fernwick
