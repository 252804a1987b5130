/*
 * Watches a hold on one of this guest's pickups and knocks the guest out when the weighted squared
 * distance from the grip to the right hand's goal reaches a limit. The end of a grab starts a
 * fixed update, which runs until the guest is let go or the component is disabled. A knockout does
 * not end the watch; the check merely returns while that state lasts.
 */
#include "game/actors/body/ragdoll/RagdollGrabFall.h"

#include "engine/base/Lists.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void RagdollGrabFall::Describe(Schema<RagdollGrabFall>& schema) {
    schema.Field("ragdollTriggerDistance", &RagdollGrabFall::_ragdollTriggerDistance);
}

void RagdollGrabFall::Inject(Container& services) {
    services.Fill(_stateMachine, _bodyReferences, _persistentUpdateService, _actor);
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

// Squared once here for the comparison in Check: 0.5 becomes 0.25.
void RagdollGrabFall::Awake() { _ragdollTriggerDistanceSqr = Square(_ragdollTriggerDistance); }

void RagdollGrabFall::OnEnable() {
    if (!_handsGrabber) return;
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndGrab, &RagdollGrabFall::OnEndGrab);
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndUngrab, &RagdollGrabFall::OnEndUngrab);
}

// The grabber's events are bound to the enabled state, but the fixed update has to be removed by
// hand.
void RagdollGrabFall::OnDisable() { StopChecking(); }

bool RagdollGrabFall::BelongsToThisGuest(const GripBase* grip) const {
    // No grip, or a grip without a pickup, belongs to no guest.
    const Ref<Pickup> pickup = grip ? grip->GetPickup() : nullptr;
    return pickup && Contains(_bodyReferences->Pickups(), pickup);
}

void RagdollGrabFall::OnEndGrab(GripBase& grip, HandType) {
    if (!BelongsToThisGuest(&grip) || _isFixedUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &RagdollGrabFall::Check},
                                             _fixedUpdateHandle, true);
    _isFixedUpdateRegistered = true;
}

void RagdollGrabFall::OnEndUngrab(GripBase& grip, HandType) {
    // Let go of one bone while holding another of the same guest, and the pull goes on.
    if (BelongsToThisGuest(&grip) && !BelongsToThisGuest(_handsGrabber->GrabbedGrip())) StopChecking();
}

void RagdollGrabFall::StopChecking() {
    if (!_isFixedUpdateRegistered) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
    _isFixedUpdateRegistered = false;
}

void RagdollGrabFall::Check(float) {
    if (_stateMachine->IsState(ActorStates::Knockout)) return;
    const Ref<GripBase> grip = _handsGrabber->GrabbedGrip();
    // The hold is read anew at each step, because the hand may by now hold something else or
    // nothing.
    if (!BelongsToThisGuest(grip) || !_handsGrabber->HandGoalRight()) return;
    // The weight scales the squared distance. Against a limit of 0.25, a weight of 1 triggers at
    // 0.5 metres and a weight of 4 at 0.25 metres, since 0.0625 * 4 = 0.25.
    const float pull =
        Max(grip->GetDistanceSquaredRight(_handsGrabber->HandGoalRight()->Position()) * grip->Weight(), 0.0f);
    if (pull < _ragdollTriggerDistanceSqr) return;
    const Ref<StateBase> knockout = _stateMachine->GetStateById(static_cast<int>(ActorStates::Knockout));
    // If the state cannot be entered now, the next step tries again for as long as the pull lasts.
    if (!knockout || !knockout->CanEnter()) return;
    _stateMachine->ChangeState(ActorStates::Knockout);
    // Reached only when this pull caused the knockout, so a guest felled otherwise is not marked
    // here.
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
}

}  // namespace fernwick
