/*
 * Interrupts a guest with a timed cheer and then sends it on. On entry it notes whether the
 * previous state was a sitting one, and that flag decides whether the legs are touched, which
 * layer claps and which layer is lowered at the end. The step routine waits for an end time that
 * each refresh pushes back, then picks the next state from the previous one.
 */
#include "game/guests/money/ActorMoneyReactionState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/ISitState.h"
#include "game/actors/states/ISitdownTransitionState.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {
namespace {
using States = ActorAnimatorFields::States;
using Layers = ActorAnimatorFields::Layers;
constexpr float Fade = 0.2f;
}  // namespace

void ActorMoneyReactionState::Describe(Schema<ActorMoneyReactionState>& schema) {
    schema.Extends<StateBase>().Field("reactionDuration", &ActorMoneyReactionState::_reactionDuration);
}

// Only the animator is required; every other module is checked before use, so a guest without one
// just skips that part of the reaction.
void ActorMoneyReactionState::Inject(Container& services) {
    services.Fill(_animatorModule);
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _locomotionAnimator = services.TryResolve<LocomotionAnimatorModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _fightCreator = services.TryResolve<FightCreator>();
}

// Sets the end anew instead of adding to it: with 3 seconds, a start at 10 ends at 13, and a
// refresh at 12 moves that to 15, not 16.
void ActorMoneyReactionState::RefreshReactionTimer() { _endTime = Time::Now() + _reactionDuration; }

// Sitting down counts as sitting too. With no previous state to be found, the guest is treated as
// standing.
bool ActorMoneyReactionState::PreviousWasSitting() const {
    const Ref<StateBase> previous = StateMachine()->GetStateById(StateMachine()->PreviousStateID());
    return previous && (dynamic_cast<const ISitState*>(previous.Get()) || PreviousWasSittingDown());
}

bool ActorMoneyReactionState::PreviousWasSittingDown() const {
    const Ref<StateBase> previous = StateMachine()->GetStateById(StateMachine()->PreviousStateID());
    return previous && dynamic_cast<const ISitdownTransitionState*>(previous.Get());
}

// Depends on _wasSitting, which must not change during the state, or OnEndState would lower a
// different layer from the one that was raised.
int ActorMoneyReactionState::CheerLayer() const {
    return _wasSitting ? Layers::UPPER_BODY_NO_SPINE : Layers::UPPER_BODY;
}

void ActorMoneyReactionState::OnStartState() {
    // Has to come first, as the locomotion stop, the base clip and CheerLayer all read it.
    _wasSitting = PreviousWasSitting();
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    if (!_wasSitting && _locomotionAnimator) _locomotionAnimator->Stop();
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Smile);
    if (_headIKModule) _headIKModule->SetHeadWeight(0.5f);
    // Whoever tossed the money gets the smile.
    if (!_fightTarget && _fightCreator) _fightTarget = _fightCreator->PlayerFightTarget();
    // The target is looked up once and kept for later reactions; with none, the guest cheers
    // without turning its attention.
    if (_fightTarget && _attentionModule) _attentionModule->SetTarget(_fightTarget->EyeTarget());
    if (!_wasSitting) _animatorModule->CrossFadeInFixedTime(States::STRAFE, Fade);
    // The cheer is on both upper layers; a guest on a seat keeps its back still.
    _animatorModule->SetLayerWeight(CheerLayer(), 1);
    _animatorModule->CrossFadeInFixedTime(States::REACTION_APPLAUSE, Fade, true, CheerLayer());
    // Without this, _endTime would be 0 or left over from an earlier reaction, and the wait in
    // StepByStep would end at once.
    RefreshReactionTimer();
}

Routine ActorMoneyReactionState::StepByStep() {
    // The end time is read again at each check, so a refresh during the wait prolongs it.
    co_await While([this] { return Time::Now() < _endTime; });
    // A half-finished sitting down is not entered again. A guest already seated returns to its
    // seat state, and a standing one to whatever it did before.
    if (_wasSitting && PreviousWasSittingDown())
        StateMachine()->NextActicityState();
    else
        StateMachine()->ChangeState(StateMachine()->PreviousStateID());
}

// Undoes what OnStartState set on the face, head, attention and cheer layer. What was dropped is
// not picked up again.
void ActorMoneyReactionState::OnEndState() {
    _animatorModule->SetLayerWeight(CheerLayer(), 0);
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    if (_attentionModule) _attentionModule->SetTarget(nullptr);
    if (_headIKModule) _headIKModule->SetHeadWeight(-1);
}

}  // namespace fernwick
