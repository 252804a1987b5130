/*
 * Interrupts a guest with a flinch and then hands it on to its next state. The start stops the
 * walk, empties the hands and may play a taunt; the step routine then picks a seated or standing
 * reaction, waits it out and passes control to the personality or, without one, to the machine's
 * first state. The layer weight, body weight and gaze lock set on the way are undone when the
 * state ends, so leaving early is covered too.
 */
#include "game/guests/fights/ActorScareState.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/commentary/FacingPlayer.h"

namespace fernwick {

namespace {
// Animator layer that the flinches play on; its weight is 1 only for the reaction.
constexpr int UpperBody = 1;
}

void ActorScareState::Describe(Schema<ActorScareState>& schema) {
    schema.Extends<StateBase>()
        .Field("hitReactAnimationsSitting", &ActorScareState::_hitReactAnimationsSitting)
        .Field("hitReactAnimationsStanding", &ActorScareState::_hitReactAnimationsStanding)
        .Field("turnThresholdAngle", &ActorScareState::_turnThresholdAngle)
        .Field("bodyWeightDuringReact", &ActorScareState::_bodyWeightDuringReact)
        .Field("hitReactCrossfade", &ActorScareState::_hitReactCrossfade);
}

void ActorScareState::Inject(Container& services) {
    services.Fill(_actor, _animatorModule, _locomotion);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _personalityReaction = services.TryResolve<IPersonalityReaction>();
    _eyeTargets = services.TryResolve<EyeTargets>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorScareState::OnInitializeState() {
    // With no main camera the player target stays null, and a standing guest flinches without
    // turning first.
    if (const Ref<Camera> camera = Camera::Main()) _playerTarget = &camera->Owner();
}

void ActorScareState::OnStartState() {
    _locomotion->Stop();
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    // It answers back, unless it is still crying out from the blow that startled it.
    if (_voicelineModule && !_voicelineModule->IsVoicelineActive())
        _voicelineModule->TryPlayVoiceline(VoicelineType::Taunting);
}

Routine ActorScareState::StepByStep() {
    // Read once, before any wait, so the whole reaction follows the posture the guest had at the
    // start.
    const bool seated = _actor->GetTemp<bool>(ActorTempValues::IsSeated);
    LockGazeOnPlayer(_attentionModule.Get(), _eyeTargets.Get());
    // An empty list skips the flinch for that posture, which also keeps Pick from being given
    // nothing to pick from.
    if (seated && !_hitReactAnimationsSitting.empty()) {
        _animatorModule->SetLayerWeight(UpperBody, 1);
        const int reaction = NameHash(Random::Pick(_hitReactAnimationsSitting));
        _animatorModule->CrossFadeInFixedTime(reaction, _hitReactCrossfade, false, UpperBody);
        // Seated, the clip is waited out in full, with no turn and no blend back to a standing
        // pose.
        co_await Seconds(_animatorModule->GetStateDuration(reaction, _hitReactCrossfade));
    } else if (!seated && !_hitReactAnimationsStanding.empty()) {
        if (_playerTarget)
            co_await TurnToFace(*_locomotion, _animatorModule->Root(), *_playerTarget, _turnThresholdAngle);
        // Raised only after the turn, so the extra body weight applies to the flinch alone.
        if (_headIKModule) _headIKModule->SetBodyWeight(_bodyWeightDuringReact);
        _animatorModule->SetLayerWeight(UpperBody, 1);
        const int reaction = NameHash(Random::Pick(_hitReactAnimationsStanding));
        _animatorModule->CrossFadeInFixedTime(reaction, _hitReactCrossfade, true, UpperBody);
        // The wait ends one crossfade early so that the blend back overlaps the clip's tail. A 2 s
        // clip with a 0.5 s crossfade waits 1.5 s and then 0.5 s, 2 s in all; a clip shorter than
        // the crossfade waits 0 here instead of a negative time.
        co_await Seconds(
            std::max(_animatorModule->GetStateDuration(reaction, _hitReactCrossfade) - _hitReactCrossfade, 0.0f));
        _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, _hitReactCrossfade);
        co_await Seconds(_hitReactCrossfade);
    }
    // Reached at once when no flinch was played. The personality decides first, and the first
    // state is used only when there is none.
    if (_personalityReaction) {
        _personalityReaction->ContinueAfterScare(false);
    } else if (const Ref<StateBase> first = StateMachine()->FirstState()) {
        StateMachine()->ChangeState(*first);
    }
}

void ActorScareState::OnEndState() {
    _animatorModule->SetLayerWeight(UpperBody, 0);
    // A negative weight gives the head's turn back its usual body share.
    if (_headIKModule) _headIKModule->SetBodyWeight(-1);
    if (_attentionModule) _attentionModule->UnlockTarget();
}

}  // namespace fernwick
