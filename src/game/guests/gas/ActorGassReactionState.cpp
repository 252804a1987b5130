/*
 * Runs the choking reaction as a state: the start hook clears the hands, stops walking and puts
 * the eyes on, the routine plays the timed animation, and the end hook takes away what was added.
 * The routine's last step picks a fight or a panic run. Cleaning up belongs to the end hook and
 * not to the routine, so it doesn't depend on the routine reaching its last step.
 */
#include "game/guests/gas/ActorGassReactionState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/core/follow/FollowScript.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/eyes/EyeProps.h"
#include "game/guests/fights/FightCreator.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorGassReactionState::Describe(Schema<ActorGassReactionState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("leftFollowEye", &ActorGassReactionState::leftFollowEye)
        .Field("rightFollowEye", &ActorGassReactionState::rightFollowEye)
        .Field("leftEyePoint", &ActorGassReactionState::leftEyePoint)
        .Field("rightEyePoint", &ActorGassReactionState::rightEyePoint)
        .Field("pickupType", &ActorGassReactionState::pickupType)
        .Field("crossfadeDuration", &ActorGassReactionState::_crossfadeDuration)
        .Field("duration", &ActorGassReactionState::_duration);
}

void ActorGassReactionState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _animatorModule);
    // From here on the services are optional. Steps that need one are skipped without it, except
    // that the pool is handed to the eye helper unchecked.
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _actorPersonality = services.TryResolve<ActorPersonality>();
    _fightCreator = services.TryResolve<FightCreator>();
    _pickupPooling = services.TryResolve<PickupPooling>();
    _sittingModule = services.TryResolve<SittingModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorGassReactionState::OnStartState() {
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    SetFollowersActive(true);
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0);
        _headIKModule->SetHeadWeight(0);
    }
    _locomotionAnimator->Stop();
    PutEyesOn();
}

Routine ActorGassReactionState::StepByStep() {
    using States = ActorAnimatorFields::States;
    // Standing up is awaited before the choking animation starts, so the two don't play over each
    // other.
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PanicCrying);
    _animatorModule->CrossFadeInFixedTime(States::GASS_REACTION_START, _crossfadeDuration);
    // The factor spreads the default 10 seconds over 8 to 12, so guests gassed together don't all
    // recover at the same moment.
    co_await Seconds(_duration * Random::Range(0.8f, 1.2f));
    _animatorModule->CrossFadeInFixedTime(States::GASS_REACTION_END, _crossfadeDuration);
    const float length = _animatorModule->GetStateDuration(States::GASS_REACTION_END, _crossfadeDuration);
    // A length of zero or less would end the wait at once and cut the recovery animation off, so
    // 1.5 seconds stands in for it.
    co_await Seconds(length > 0 ? length : 1.5f);
    ActAfterChoking();
}

void ActorGassReactionState::ActAfterChoking() {
    // A guest without a personality counts as a coward and so always runs.
    const ActorCharacter character = _actorPersonality ? _actorPersonality->ActorCharacter() : ActorCharacter::Coward;
    // The random draw comes last in the test, so it is made for a neutral guest only: a value of
    // 0.3 fights, 0.7 runs.
    const bool fights = character == ActorCharacter::Brave || character == ActorCharacter::BraveWithWeapon ||
                        (character == ActorCharacter::Neutral && Random::Value() <= 0.5f);
    // A guest that would fight but has no fight creator falls through to the panic run, so the
    // state isn't left without a successor.
    if (fights && _fightCreator) {
        _fightCreator->FightWithPlayer(*_actor);
        return;
    }
    StateMachine()->ChangeState(ActorStates::ActorPanicRun);
}

void ActorGassReactionState::OnEndState() {
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    SetFollowersActive(false);
    TakeEyesOff();
    // Without this the crying could go on into the fight or the run.
    if (_voicelineModule) {
        _voicelineModule->StopActiveSound();
        _voicelineModule->StopManagedVoiceline();
    }
}

void ActorGassReactionState::SetFollowersActive(bool active) const {
    EyeProps::SetFollowersActive(leftFollowEye, rightFollowEye, active);
}

void ActorGassReactionState::PutEyesOn() {
    // The returned eyes are kept in members because taking them off needs the same objects again,
    // each with its own point.
    leftGyphnoEye = EyeProps::PutOn(_pickupPooling.Get(), pickupType, leftEyePoint);
    rightGyphnoEye = EyeProps::PutOn(_pickupPooling.Get(), pickupType, rightEyePoint);
}

void ActorGassReactionState::TakeEyesOff() {
    EyeProps::TakeOff(leftGyphnoEye, leftEyePoint);
    EyeProps::TakeOff(rightGyphnoEye, rightEyePoint);
}

}  // namespace fernwick
