/*
 * Runs the guest's side of a game as one endless loop: idle, wait for the player's stroke, wait
 * for the cue ball to rest, walk, turn, shoot. The loop and the shot share one flag on the main
 * ball, IsLastHitByPlayer, which starts a turn and which OnShot clears. The push itself is not in
 * the loop; it comes from the animator's event, subscribed in OnStartState and removed in
 * OnEndState.
 */
#include "game/minigames/billiards/guest/ActorBilliardistGameState.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/CueActorPoint.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"

namespace fernwick {

namespace {
/// Metres a second below which the cue ball counts as at rest, squared.
constexpr float RestSpeedSquared = 0.01f;
}  // namespace

void ActorBilliardistGameState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule.Get(), 0, 0);
    HoldCue();
    if (_animatorEventListener)
        _animatorEventListener->OnHitBilliardBall.Add(this, &ActorBilliardistGameState::OnHitBillardBall);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::BilliardistStartGame);
}

Routine ActorBilliardistGameState::StepByStep() {
    // Without a cue ball the routine ends at once, and he just holds his cue until the state is
    // changed.
    if (!_mainBall || !_mainBall->Ball()) co_return;
    BilliardBall& cueBall = *_mainBall->Ball();
    while (true) {
        if (_attentionModule) _attentionModule->ClearTargets();
        Play(ActorAnimatorFields::States::BILLIARD_IDLE);
        co_await Until([this] { return _mainBall && _mainBall->IsLastHitByPlayer(); });
        // This wait also keeps the loop from spinning: a turn that finds no spot comes straight
        // back here with the flag still set, and must cost at least a frame.
        co_await NextFrame();
        if (_attentionModule) _attentionModule->SetTarget(_mainBall->GetEyeTarget());
        co_await Until(
            [&] { return !cueBall.Rigidbody() || LengthSquared(cueBall.Rigidbody()->Velocity()) < RestSpeedSquared; });
        // A ball at rest may still not be playable, so this is waited for separately.
        co_await Until([&] { return cueBall.IsUseableForActor(); });
        Ref<SceneObject> spot;
        co_await WalkToShootingSpot(spot);
        if (!spot) continue;
        const Vec3 toBall = Flat(cueBall.Owner().Position() - spot->Position());
        // Standing right on the ball gives no direction to normalize, so he shoots as he stands.
        if (LengthSquared(toBall) > 1e-8f)
            co_await _locomotion->TurnToDirection(Normalized(toBall), false, spot.Get(), 1);
        const float duration = Play(ActorAnimatorFields::States::BILLIARD_SHOOT);
        if (const Ref<CueActorPoint> cue = CuePoint()) cue->FixRotation(0.5f);
        // The push falls within this wait, when the clip raises its hit event. Should the cue ball
        // not be playable then, OnShot is not called, the flag stays set and he takes another
        // turn.
        co_await Seconds(duration);
        if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
        if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    }
}

void ActorBilliardistGameState::OnShot() { _mainBall->SetLastHitByPlayer(false); }

void ActorBilliardistGameState::OnEndState() {
    IdleStateBase::OnEndState();
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
    SetLookWeights(_headIKModule.Get(), -1, -1);
    HideCue();
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    if (_animatorEventListener)
        _animatorEventListener->OnHitBilliardBall.Remove(this, &ActorBilliardistGameState::OnHitBillardBall);
}

}  // namespace fernwick
