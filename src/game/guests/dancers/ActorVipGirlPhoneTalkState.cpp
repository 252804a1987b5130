/*
 * Plays one phone call: the phone goes into the hand in OnStartState, StepByStep runs the talking
 * clip with a spoken line shortly after its start, and the next activity follows. OnEndState stops
 * the line, hides the phone and releases the point, so a call that is broken off leaves nothing
 * behind in her hand.
 */
#include "game/guests/dancers/ActorVipGirlPhoneTalkState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Fade = 0.2f;
constexpr float LineAfter = 0.7f;  ///< Seconds into the call before she speaks.

}  // namespace

void ActorVipGirlPhoneTalkState::Describe(Schema<ActorVipGirlPhoneTalkState>& schema) {
    using Self = ActorVipGirlPhoneTalkState;
    schema.Extends<IdleStateBase>().Field("phoneType", &Self::_phoneType).Required("phonePoint", &Self::_phonePoint);
}

void ActorVipGirlPhoneTalkState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_worldPoints, _animatorModule, _pickupHoldModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorVipGirlPhoneTalkState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0);
    _pickupHoldModule->HoldPickupStill(_phoneType, *_phonePoint);
    // Paired with ReleasePoint in OnEndState, so the spot is held for the length of the call.
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine ActorVipGirlPhoneTalkState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::TELEPHONE_TALK, Fade);
    const float length = _animatorModule->GetStateDuration(States::TELEPHONE_TALK, Fade);
    co_await Seconds(LineAfter);
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::VipStripGirlPhoneTalk);
    // Only the rest of the clip is left to wait for: with a length of 5 seconds, 0.7 have passed
    // and 4.3 remain.
    co_await Seconds(length - LineAfter);
    StateMachine()->NextActicityState();
}

void ActorVipGirlPhoneTalkState::OnEndState() {
    // The line may still be running when she is called away, or when it outlasts the clip.
    if (_voicelineModule) _voicelineModule->StopManagedVoiceline();
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _pickupHoldModule->HidePickup(*_phonePoint);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
