/*
 * A grab starts a watch with the update service, which adds up the time the item lies batched and
 * out of hand. When that reaches the delay, the item goes back to the pose taken in Start and the
 * watch removes itself until the next grab. Disabling the component ends the watch too, and
 * enabling it again only clears the timer.
 */
#include "game/grab/upkeep/InactiveRespawner.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"

namespace fernwick {

void InactiveRespawner::Describe(Schema<InactiveRespawner>& schema) {
    schema.Field("inactiveRespawnDelay", &InactiveRespawner::_inactiveRespawnDelay)
        .Field("batchElement", &InactiveRespawner::_batchElement)
        .Method("RegisterUpdate", &InactiveRespawner::RegisterUpdate)
        .Method("RemoveUpdate", &InactiveRespawner::RemoveUpdate);
}

void InactiveRespawner::Inject(Container& services) { services.Fill(_updates, _activationZones); }

void InactiveRespawner::Awake() {
    if (!_batchElement) _batchElement = GetComponentInChildren<DefaultBatchElement>(Inactive::Include);
    if (!_batchElement)
        Log::Error("[InactiveRespawner] No DefaultBatchElement found in children. Respawn-on-batch will be disabled.");
    _pickup = GetComponentInParent<Pickup>();
}

void InactiveRespawner::Start() {
    // Kept in world space, so the item returns to this spot even if its parent has moved since.
    _startPose = Owner().WorldPose();
    _pickup->OnGrabbed.Add(this, &InactiveRespawner::OnGrabbed);
}

void InactiveRespawner::OnGrabbed() {
    _inactiveTimer = 0;
    // Without a batch element IsBatched stays false, and a watch could never come to a respawn.
    if (_batchElement) RegisterUpdate();
}

void InactiveRespawner::RegisterUpdate() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &InactiveRespawner::UpdateStep}, _updateHandle,
                             false);
}

void InactiveRespawner::RemoveUpdate() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

bool InactiveRespawner::IsBatched() const { return _batchElement && _batchElement->IsBatched(); }

void InactiveRespawner::UpdateStep(float deltaTime) {
    // The time must be unbroken: 4.9 seconds batched and then one step in hand start again from 0.
    _inactiveTimer = IsBatched() && !_pickup->IsInHand() ? _inactiveTimer + deltaTime : 0;
    // The first test matters for a delay of 0, where a timer of 0, as of an item in hand, would
    // pass the second.
    if (_inactiveTimer > 0 && _inactiveTimer >= _inactiveRespawnDelay) Respawn();
}

void InactiveRespawner::Respawn() {
    _activationZones->ActivateZoneIn(_startPose.position, 0.1f, 0.3f);
    Owner().SetWorldPose(_startPose);
    // Stopped after the move, or the speed it had would carry it away from its start. The pickup's
    // own body goes before one on this object.
    if (const Ref<PhysicsBody> body = _pickup->Body() ? _pickup->Body() : GetComponent<PhysicsBody>()) body->Stop();
    _inactiveTimer = 0;
    RemoveUpdate();
}

}  // namespace fernwick
