/*
 * Plays a single shot and hands over to the next activity. The routine checks the cue ball, takes
 * a spot, turns to the ball and starts the shooting clip; the animator's hit event then calls the
 * base class's OnHitBillardBall, which pushes the ball. The spot, the cue and its fixed rotation
 * are given up in OnEndState, so the early exits in the routine do no cleaning up.
 */
#include "game/minigames/billiards/guest/ActorBilliardistHitBallState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/CueActorPoint.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"

namespace fernwick {

namespace {
/// He lines up a little to the right of the ball, and turns his stance this much to the left.
constexpr float StanceTurn = -15;
}  // namespace

void ActorBilliardistHitBallState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule.Get(), 0, 0);
    HoldCue();
    if (_animatorEventListener)
        _animatorEventListener->OnHitBilliardBall.Add(this, &ActorBilliardistHitBallState::OnHitBillardBall);
}

Routine ActorBilliardistHitBallState::StepByStep() {
    if (!IsCueBallPlayable()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    if (_attentionModule) _attentionModule->SetTarget(_mainBall->GetEyeTarget());
    Ref<SceneObject> spot;
    co_await WalkToShootingSpot(spot);
    // A spot comes back only when he has reached it, so past this check he is at the table and the
    // main ball was there when the walk began.
    if (!spot) {
        StateMachine()->NextActicityState();
        co_return;
    }
    _locomotion->Stop();
    SceneObject& body = _animatorModule->Owner();
    const Vec3 toBall = Flat(_mainBall->Ball()->Owner().Position() - body.Position());
    // Within 1e-5 of the ball there is no line to it, and his own facing is turned by the stance
    // angle instead.
    const Vec3 direction =
        AngleAxis(StanceTurn, Vector::Up) * (Length(toBall) < 1e-5f ? body.Forward() : Normalized(toBall));
    co_await _locomotion->TurnToDirection(direction, false, spot.Get(), 1);
    _locomotion->Stop();
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::ActivityAiming);
    const float duration = Play(ActorAnimatorFields::States::BILLIARD_SHOOT);
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->FixRotation(0.5f);
    // The state must last as long as the clip: leaving sooner would remove the hit listener and
    // hide the cue in mid-stroke.
    co_await Seconds(duration);
    StateMachine()->NextActicityState();
}

void ActorBilliardistHitBallState::OnEndState() {
    IdleStateBase::OnEndState();
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
    SetLookWeights(_headIKModule.Get(), -1, -1);
    if (_attentionModule) _attentionModule->ClearTargets();
    HideCue();
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    if (_animatorEventListener)
        _animatorEventListener->OnHitBilliardBall.Remove(this, &ActorBilliardistHitBallState::OnHitBillardBall);
}

}  // namespace fernwick
