/*
 * Raises a seated guest in two clip halves and hands it on to its next activity. The three
 * constructors only choose the clips, the head weight and whether the look weights are put back on
 * leaving; the rest runs in the shared base. CanEnter reads the IsSeated temp value that
 * StepByStep clears once the guest is up, and StandUp takes the stand-up point from the same temp
 * values.
 */
#include "game/guests/seats/ActorStandUpState.h"

#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;  ///< Seconds of each cross-fade.
constexpr float Glide = 0.5f;      ///< Seconds in which the body moves onto its stand-up spot.

}  // namespace

ActorStandUpFromSofaSideSitState::ActorStandUpFromSofaSideSitState()
    : ActorStandUpState(States::SIT_TO_STAND_LEFT1, States::SIT_TO_STAND_LEFT2, 0.3f, true) {}

// With restoreLook false, OnEndState leaves the look weights alone, so the zeros set in
// OnStartState outlast this state.
ActorStandUpFromChairSideState::ActorStandUpFromChairSideState()
    : ActorStandUpState(States::SIT_TO_STAND_LEFT1, States::SIT_TO_STAND_LEFT2, 0, false) {}

ActorStandUpFromSitState::ActorStandUpFromSitState()
    : ActorStandUpState(States::SIT_SOFA_TO_STAND1, States::SIT_SOFA_TO_STAND2, 0.3f, true) {}

void ActorStandUpState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _sittingModule = services.TryResolve<SittingModule>();
}

bool ActorStandUpState::CanEnter() const { return _actor && _actor->GetTemp<bool>(ActorTempValues::IsSeated); }

void ActorStandUpState::OnStartState() { SetLookWeights(_headIKModule, 0, _headWeight); }

void ActorStandUpState::OnEndState() {
    // A state cut short may end with the half-second glide still running, which would go on
    // pulling the body towards the spot under the next state.
    Tweens::Kill(_animatorModule->Owner());
    if (_restoreLook) SetLookWeights(_headIKModule, -1, -1);
}

Routine ActorStandUpState::StepByStep() {
    co_await StandUp();
    // Up from a chair, the guest leaves it free for anybody to take.
    if (_sittingModule) _sittingModule->ClearChair();
    // Cleared only after StandUp has run through; cut short before that, this state leaves the
    // guest marked as seated.
    _actor->SetTemp(ActorTempValues::IsSeated, false);
    StateMachine()->NextActicityState();
}

Routine ActorStandUpState::StandUp() {
    const Ref<SceneObject> standUpPoint = _actor->GetTemp<Ref<SceneObject>>(ActorTempValues::StandupPoint);
    _animatorModule->CrossFadeInFixedTime(_firstAnimation, Crossfade, false, -1);
    co_await Seconds(_animatorModule->GetStateDuration(_firstAnimation, Crossfade, -1));
    _animatorModule->CrossFadeInFixedTime(_secondAnimation, Crossfade, false, -1);
    const float duration = _animatorModule->GetStateDuration(_secondAnimation, Crossfade, -1);
    if (standUpPoint) {
        SceneObject& body = _animatorModule->Owner();
        // The glide starts with the second clip and is not awaited; the wait at the end covers the
        // clip's length alone.
        Tweens::Move(body, standUpPoint->Position(), Glide);
        Tweens::Rotate(body, standUpPoint->Rotation(), Glide);
    } else {
        Log::Warning("[{}] {} has no point to stand up onto, so it gets up where it sits", Name(),
                     _actor->Owner().Path());
    }
    co_await Seconds(duration);
}

}  // namespace fernwick
