/*
 * Holds a watching guest in place while an animation pack plays, then sends it to
 * GoToInteractPoint. OnStartState makes the body kinematic, moves the ragdoll's mixer to its
 * interaction state, sets the look and takes a place. OnEndState turns these back in the same
 * order, with a fade to the strafe animation before the look and the place. The pack does the
 * timing itself, from the ranges and the crossfade handed to it.
 */
#include "game/guests/stage/ActorObserveActionState.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorObserveActionState::Describe(Schema<ActorObserveActionState>& schema) {
    using S = ActorObserveActionState;
    schema.Extends<StateBase>()
        .Field("crossfade", &S::_crossfade)
        .Field("bodyWeight", &S::_bodyWeight)
        .Field("idleDurationRange", &S::_idleDurationRange)
        .Field("actionsPerPack", &S::_actionsPerPack)
        .Field("animationPack", &S::_animationPack);
}

void ActorObserveActionState::Inject(Container& services) {
    services.Fill(_actorKorral, _animatorModule, _locomotion, _worldPoints);
    _attentionModule = services.TryResolve<AttentionModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _ragdollModule = services.TryResolve<RagdollModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
}

// A kinematic body follows the animation instead of forces and collisions. With no body references
// or no rigid body, the call does nothing.
void ActorObserveActionState::SetBodyKinematic(bool kinematic) {
    if (!_bodyReferences) return;
    if (const Ref<RigidBody> body = _bodyReferences->Rigidbody()) body->SetKinematic(kinematic);
}

// Does nothing without a ragdoll module or a mixer, so callers need not check for either.
void ActorObserveActionState::BeginMixerTransition(std::string_view state) {
    if (!_ragdollModule) return;
    if (const auto mixer = _ragdollModule->DovrelMixer()) mixer->BeginStateTransition(state);
}

void ActorObserveActionState::OnStartState() {
    SetBodyKinematic(true);
    BeginMixerTransition("interaction");
    if (_headIKModule) _headIKModule->SetBodyWeight(_bodyWeight);
    Actor& actor = *_actorKorral;
    _worldPoints->TakeNearestObservePoint(actor, _animatorModule->Root().Position());
    // Without a place of its own, the one it stood on last, if nobody has it.
    if (const auto last = actor.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint))
        _worldPoints->TakePoint(actor, last);
}

Routine ActorObserveActionState::StepByStep() {
    if (_animationPack) {
        // The pack's state is drawn anew before each run, so repeated visits can differ.
        _animationPack->SetRandomState();
        co_await _animationPack->StepByStep(_animatorModule, _idleDurationRange, _actionsPerPack, _crossfade);
    }
    StateMachine()->ChangeState(ActorStates::GoToInteractPoint);
}

void ActorObserveActionState::OnEndState() {
    // Done on every exit, not at the end of StepByStep, so a guest interrupted in mid-pack does
    // not stay kinematic.
    SetBodyKinematic(false);
    BeginMixerTransition("walk");
    // The fade has its own fixed length; the tunable _crossfade goes to the pack alone.
    _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, 0.2f);
    if (_headIKModule) _headIKModule->SetBodyWeight(-1);
    _worldPoints->ReleasePoint(*_actorKorral);
}

}  // namespace fernwick
