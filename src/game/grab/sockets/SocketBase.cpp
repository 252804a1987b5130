/*
 * Keeps the list of items in a socket and carries them through attaching, seating and release. A
 * derived Attach, such as Socket's, calls Admit to list the item and redirect its pickup's spawn
 * point, then Seat to start the respawn animation and raise Attached. UpdateStep lets go of
 * grabbed items, and Release undoes what Admit set up. CalculateAttachPoint supplies the pose for
 * all of this.
 */
#include "game/grab/sockets/SocketBase.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/IDisableObject.h"

namespace fernwick {

void SocketBase::Describe(Schema<SocketBase>& schema) {
    schema.Field("category", &SocketBase::_category)
        .Field("attachPoint", &SocketBase::_attachPoint)
        .Field("xAxis", &SocketBase::_xAxis)
        .Field("yAxis", &SocketBase::_yAxis)
        .Field("zAxis", &SocketBase::_zAxis)
        .Field("closestPointAsAttachPoint", &SocketBase::_closestPointAsAttachPoint)
        .Field("forceClosestPointAsAttachPoint", &SocketBase::_forceClosestPointAsAttachPoint)
        .Field("side", &SocketBase::_side)
        .Field("canAttach", &SocketBase::_canAttach)
        .Field("canUnattach", &SocketBase::_canUnattach)
        .Field("changeIsTrigger", &SocketBase::_changeIsTrigger)
        .Field("changeLayer", &SocketBase::_changeLayer)
        .Field("changeLayerTo", &SocketBase::_changeLayerTo)
        .Field("changeScaleTo", &SocketBase::_changeScaleTo)
        .Field("changeUnhoverTrigger", &SocketBase::_changeUnhoverTrigger);
}

void SocketBase::Inject(Container& services) { services.Fill(_updates); }

void SocketBase::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &SocketBase::UpdateStep}, _updateHandle, false);
}

void SocketBase::OnDisable() {
    // Passing true ends the hover as well, so a disabled socket leaves no item hovered that it
    // held.
    ForceUnattach(true);
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void SocketBase::UpdateStep() {
    std::erase(_socketables, nullptr);
    for (size_t index = _socketables.size(); _canUnattach && index-- > 0;) {
        // Unattach shortens the list, and its listeners may shorten it further, so the loop runs
        // backwards and checks the index again.
        Socketable* item = index < _socketables.size() ? _socketables[index].Get() : nullptr;
        if (item && item->IsAttached() && item->GetPickup()->CheckIsGrabbed()) Unattach(*item, false);
    }
}

void SocketBase::SetCanAttach(bool can) {
    Log::Debug("NEW VALUE: {}", can ? "True" : "False");
    // Only the flag changes; items already seated stay.
    _canAttach = can;
}

bool SocketBase::Holds(const Socketable& socketable) const {
    return std::ranges::any_of(_socketables, [&](const Socketable* each) { return each == &socketable; });
}

void SocketBase::Hover(Socketable& socketable) {
    socketable.SetIsHovered(true);
    Hovered(socketable);
}

void SocketBase::Unhover(Socketable& socketable) {
    socketable.SetIsHovered(false);
    Unhovered(socketable);
    if (socketable.LastSocket() == this) socketable.UnmakeCollidersTrigger();
}

void SocketBase::ForceAttach(Socketable& socketable) {
    // Must come before CalculateAttachPoint, which reads the nearest point stored here.
    if (UsesClosestPoint(socketable)) socketable.CalculateNearestPoint(AttachPointFor(socketable));
    const Pose pose = CalculateAttachPoint(socketable).WorldPose();
    if (const Ref<PhysicsBody> body = socketable.GetComponent<PhysicsBody>()) {
        body->Teleport(pose);
    } else {
        socketable.Owner().SetWorldPose(pose);
    }
    Attach(socketable, true, nullptr);
}

// Unlike ForceAttach, this does not place the item at the seat first.
void SocketBase::ForceAttachSmooth(Socketable& socketable, SceneObject* anchor) {
    if (UsesClosestPoint(socketable)) socketable.CalculateNearestPoint(AttachPointFor(socketable));
    Attach(socketable, false, anchor);
}

void SocketBase::ForceUnattach(bool dueToDisabling) {
    // A copy, because each release erases from the list being walked.
    const std::vector lastFirst(_socketables.rbegin(), _socketables.rend());
    for (Socketable* item : lastFirst) {
        if (item) ForceUnattach(*item, dueToDisabling);
    }
}

void SocketBase::ForceUnattach(Socketable& socketable, bool dueToDisabling) {
    Unattach(socketable, true);
    if (dueToDisabling) Unhover(socketable);
}

void SocketBase::ForceMoveToAttachPoint() {
    for (Socketable* item : _socketables) {
        if (!item) continue;
        item->Owner().SetWorldPose(CalculateAttachPoint(*item).WorldPose());
        item->ResetVelocities();
    }
}

bool SocketBase::UsesClosestPoint(const Socketable& socketable) const {
    // The socket has to allow it; after that, either the socket forces it or the item asks for it.
    return _closestPointAsAttachPoint && (_forceClosestPointAsAttachPoint || socketable.ClosestPointAsAttachPoint());
}

SceneObject& SocketBase::AttachPointReal(const Socketable& socketable) {
    SceneObject& point = AttachPointFor(socketable);
    // One helper child is kept for each attach point and made on first use. Items with the same
    // point share it, so it holds the pose calculated last.
    Ref<SceneObject>& real = _attachPointsReal[point];
    if (!real) real = SceneObject::Create("AttachPointReal", &point);
    return *real;
}

SceneObject& SocketBase::CalculateAttachPoint(Socketable& socketable, SceneObject* anchor) {
    if (UsesClosestPoint(socketable)) anchor = socketable.AttachPointNearest();
    if (!anchor) anchor = &socketable.SocketAttachPoint();

    Pose anchorPose = anchor->WorldPose();
    if (anchor == &socketable.SocketAttachPoint()) {
        const SceneObject& frame = anchor == &socketable.Owner() ? *anchor : *anchor->Parent();
        // The offset is turned with the item's frame. Shifting the anchor by 0.02 m seats the item
        // 0.02 m the other way.
        anchorPose.position += frame.TransformVector(socketable.SideOffset() * static_cast<float>(_side));
    }
    const Pose item = socketable.Owner().WorldPose();
    // Puts the anchor, not the item's origin, on the attach point. Unrotated, with the anchor 0.1
    // right of the origin and the attach point at x = 5, the item goes to x = 4.9.
    Pose target = AttachPointFor(socketable).WorldPose() * (Inverse(anchorPose) * item);
    // A cleared axis keeps the item's present world coordinate, so it can sit anywhere along that
    // axis.
    if (!_xAxis) target.position.x = item.position.x;
    if (!_yAxis) target.position.y = item.position.y;
    if (!_zAxis) target.position.z = item.position.z;

    SceneObject& real = AttachPointReal(socketable);
    real.SetWorldPose({target.position, Normalized(target.rotation)});
    return real;
}

void SocketBase::Admit(Socketable& socketable, SceneObject* anchor, bool freeze) {
    // An item that respawns into its home socket may still be listed in another.
    if (socketable.IsAttached() && socketable.LastSocket()) socketable.LastSocket()->ForceUnattach(socketable);
    _socketables.push_back(socketable);
    if (_changeLayer) socketable.ChangeLayerTo(Layers::Read(_changeLayerTo));

    for (IDisableObject* fragile : socketable.GetComponents<IDisableObject>()) {
        // Frees the item before it is disabled. Release removes this handler again.
        fragile->OnBeginDisable.Add(this, [this, item = Ref(socketable)] { ForceUnattach(*item, true); });
    }

    // The item's own spawn point is noted before the socket's helper replaces it, because Release
    // hands it back.
    socketable.CacheSpawnPoint();
    socketable.GetPickup()->SetSpawnPoint(CalculateAttachPoint(socketable, anchor));
    socketable.GetPickup()->SetIsFreezeOnSpawn(freeze);
}

void SocketBase::Seat(Socketable& socketable, bool force, bool unfreezeAfterGlide) {
    socketable.GetPickup()->RespawnAnimate(true, force, unfreezeAfterGlide);
    socketable.Attach(*this, _changeScaleTo);
    // Raised last, so that listeners find the item listed and already told of its socket.
    Attached(*this, socketable, force);
}

void SocketBase::Unattach(Socketable& socketable, bool) {
    // Makes a repeated call harmless: Unattached is not raised twice for one stay.
    if (!Holds(socketable)) return;
    Release(socketable);
    Unattached(*this, socketable);
}

void SocketBase::Release(Socketable& socketable) {
    std::erase(_socketables, &socketable);
    for (IDisableObject* fragile : socketable.GetComponents<IDisableObject>()) fragile->OnBeginDisable.RemoveAll(this);
    // An item released while still hovered can keep trigger colliders; Unhover turns them back
    // later if this was its last socket.
    if (socketable.IsHovered() && _changeUnhoverTrigger) {
        socketable.MakeCollidersTrigger();
    } else {
        socketable.UnmakeCollidersTrigger();
    }
    if (_changeLayer) socketable.ChangeLayerToDefault();

    Pickup& pickup = *socketable.GetPickup();
    pickup.SetIsFreezeOnSpawn(false);
    pickup.SetSpawnPoint(socketable.SpawnPoint());
    pickup.SetIsInAnimation(false);
    // An item in a hand keeps its lock and frozen state as they are.
    if (!pickup.IsInHand()) {
        pickup.SetKinematicLock(false);
        pickup.SetFrozen(false);
    }
    socketable.Unattach(*this);
}

}  // namespace fernwick
