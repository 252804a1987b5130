/*
 * Decides whether a bone can be grabbed and hands the grab to ActorCarryService, which lifts the
 * whole guest by it. Enabled gives the full answer for the player's side, while Interact checks
 * only what it needs itself, as the service tests knockout and carrying again.
 */
#include "game/actors/body/carry/ActorBonePickableAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void ActorBonePickableAdapter::Describe(Schema<ActorBonePickableAdapter>& schema) {
    schema.Field("bonePickup", &ActorBonePickableAdapter::_bonePickup)
        .Field("bone", &ActorBonePickableAdapter::_bone)
        .Field("grabAnimationClip", &ActorBonePickableAdapter::_grabAnimationClip);
}

void ActorBonePickableAdapter::Inject(Container& services) {
    services.Fill(_actor, _stateMachine);
    // A scene without the player has nobody to carry the guest.
    _carryService = services.TryResolve<ActorCarryService>();
    // Without the hands, Enabled is always false; without the animator service, the grab goes
    // ahead with no clip chosen.
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
    if (!_bonePickup) _bonePickup = GetComponent<Pickup>();
    if (!_bone) _bone = GetComponent<ActorBone>();
}

bool ActorBonePickableAdapter::Enabled() const {
    if (!IsEnabled() || !_carryService || !_handsGrabber) return false;
    return _stateMachine->IsState(ActorStates::Knockout) && !_carryService->IsCarrying() && !_handsGrabber->IsGrabbed();
}

// Switched off, the bone is not to be taken hold of at all.
void ActorBonePickableAdapter::Interact() {
    if (!IsEnabled() || !_carryService) return;
    // Chosen before the pickup, because the service raises its picked-up event before Pickup
    // returns.
    if (_playerAnimatorService) _playerAnimatorService->SetGrabAnimation(_grabAnimationClip);
    _carryService->Pickup(*_bonePickup, *_actor, *_bone);
}

void ActorBonePickableAdapter::OnHover() const {
    if (_bonePickup && IsEnabled()) _bonePickup->OutlineShow(false);
}

// Unlike OnHover, this doesn't ask whether the component is enabled, so an outline shown before it
// was switched off still goes away.
void ActorBonePickableAdapter::OnDehover() const {
    if (_bonePickup) _bonePickup->OutlineHide(false);
}

}  // namespace fernwick
