/*
 * Holds the common start, end and reaction of a guest's shot at a game. Starting clears the last
 * result, a derived state sets happyShotResult when the shot is called, and React turns it into a
 * voice line and a clip. Play and React return durations, so that the caller can time its next
 * step by them.
 */
#include "game/minigames/guest/GuestShotStateBase.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
}  // namespace

void GuestShotStateBase::Describe(Schema<GuestShotStateBase>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("droticPoint", &GuestShotStateBase::_droticPoint)
        .Required("droticType", &GuestShotStateBase::droticType)
        .Field("forwardForce", &GuestShotStateBase::forwardForce)
        .Field("upForce", &GuestShotStateBase::upForce);
}

void GuestShotStateBase::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _locomotion, _animatorModule);
    // Fill is for the modules used below without a check; these four are looked up as optional, so
    // test them before use.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void GuestShotStateBase::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule.Get(), 0, 0);
    // Without this, a reaction could follow the result of the previous go.
    happyShotResult = false;
}

void GuestShotStateBase::OnEndState() {
    IdleStateBase::OnEndState();
    SetLookWeights(_headIKModule.Get(), -1, -1);
    // This runs however the state ends, so a shot that is broken off leaves no piece in the hand.
    _pickupHoldModule->HidePickup(*_droticPoint);
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

float GuestShotStateBase::Play(int state, bool canReplaySelf) const {
    _animatorModule->CrossFadeInFixedTime(state, Crossfade, canReplaySelf);
    // The duration is asked for with the same crossfade that was just used, so the two must change
    // together.
    return _animatorModule->GetStateDuration(state, Crossfade);
}

// The voice is an extra: without a voice module the clip still plays, and its length alone is
// returned.
float GuestShotStateBase::React() const {
    if (_voicelineModule)
        _voicelineModule->TryPlayVoiceline(happyShotResult ? VoicelineType::ActivityHappy : VoicelineType::ActivitySad);
    return Play(happyShotResult ? ActorAnimatorFields::States::LIVE_WONDER : ActorAnimatorFields::States::LIVE_REGREAT,
                false);
}

}  // namespace fernwick
