/*
 * Plays a guest's turn at the bowling lane as a state with a step-by-step routine. The routine
 * takes a point at the lane, then for each ball picks one from the pool, plays the throwing clip,
 * waits for the result and reacts. The release comes from an animator event during the clip, and
 * the result from the lane's event, which updates the number of pins left that the loop tests.
 * Leaving the state undoes the subscriptions and the collision claim, since it may end in the
 * middle of a throw.
 */
#include "game/minigames/bowling/guest/ActorBowlingShotState.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"

namespace fernwick {

namespace {
/// After the roll, while the ball runs down the lane and the lane counts what stands.
constexpr float VerdictWait = 4;
/// Seconds for which the rolled ball passes through the bowler's own body.
constexpr float PassThroughOwnBody = 0.2f;
/// Metres from its spot within which it bowls where it stands.
constexpr float AtTheSpot = 0.3f;
}  // namespace

void ActorBowlingShotState::Describe(Schema<ActorBowlingShotState>& schema) {
    schema.Extends<GuestShotStateBase>().Field("shotsCount", &ActorBowlingShotState::shotsCount);
}

void ActorBowlingShotState::Inject(Container& services) {
    GuestShotStateBase::Inject(services);
    _bowlingLogic = services.TryResolve<BowlingLogic>();
}

bool ActorBowlingShotState::CanEnter() const { return !_bowlingLogic || !_bowlingLogic->IsLockedForEvent(); }

void ActorBowlingShotState::OnStartState() {
    GuestShotStateBase::OnStartState();
    // Clears the count of an earlier visit; a leftover 0 would end the loop before the first ball.
    skittlesLeft = 10;
    if (_animatorEventListener)
        _animatorEventListener->OnThrowBowlingBall.Add(this, &ActorBowlingShotState::OnThrowBall);
}

Routine ActorBowlingShotState::StepByStep() {
    Ref<SceneObject> point;
    co_await TakeTypePointOrGoOn(*this, _worldPoints, *_actor, WorldPointType::BowlingShot, point);
    if (!point) co_return;
    for (int rolled = 0;; ++rolled) {
        // With a shotsCount of 2, a first ball that leaves 3 pins up is followed by a second; one
        // that leaves 0 ends the visit early.
        if (rolled >= shotsCount || skittlesLeft < 1) break;
        if (Distance(_actor->MoveableTransform().Position(), point->Position()) > AtTheSpot) {
            // Kept from the foul line, he rolls no more and goes on.
            bool arrived = false;
            co_await WalkToPoint(_locomotion, *point, *_worldPoints, *_actor, arrived);
            if (!arrived) break;
        }
        // Nothing from an earlier visit is rolled again: with the pool out of balls he moves on a frame later.
        bowlingBall = nullptr;
        if (const Ref<PickupPoolingItem> item = _pickupHoldModule->HoldPickupStill(droticType, *_droticPoint)) {
            if (const Ref<BowlingBall> ball = item->Owner().GetComponent<BowlingBall>()) {
                bowlingBall = ball;
                // Marks the ball as the guest's, even if the player was the last to hold it.
                ball->IsPlayerLastGrab = false;
            }
        }
        co_await NextFrame();
        if (!bowlingBall) break;

        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::ActivityAiming);
        // OnThrowBall is raised from within this clip, so the ball leaves the hand during this
        // wait.
        co_await Seconds(Play(ActorAnimatorFields::States::BOWLING_SHOT, true));
        Play(ActorAnimatorFields::States::STRAFE, false);
        // OnResultShowed has this long to store the verdict before the reaction. If none comes,
        // skittlesLeft keeps its earlier value.
        co_await Seconds(VerdictWait);
        co_await Seconds(React());
    }
    // Each break above ends up here, so a visit cut short still moves the guest on.
    StateMachine()->NextActicityState();
}

void ActorBowlingShotState::OnThrowBall() {
    // Comes before the null test, so the hand is emptied even when there is no bowling ball to
    // roll.
    _pickupHoldModule->DropPickup(*_droticPoint);
    if (!bowlingBall) return;
    BowlingBall& ball = *bowlingBall;
    const SceneObject& body = _animatorModule->Owner();
    Vec3 direction = body.Forward();
    if (_bowlingLogic && !_bowlingLogic->ActiveSkittles().empty()) {
        // Aims from the body at an active pin picked at random. With no lane or no active pins,
        // the ball goes straight ahead.
        const Ref<BowlingSkittle>& pin = Random::Pick(_bowlingLogic->ActiveSkittles());
        const Vec3 toPin = pin->Owner().Position() - body.Position();
        direction = Length(toPin) < 1e-5f ? Vec3(0) : Normalized(toPin);
    }
    if (const Ref<RigidBody> rigidbody = ball.Rigidbody())
        rigidbody->AddForce(direction * forwardForce + Vector::Up * upForce, ForceMode::Impulse);
    _deactivateBallCor.Stop();
    // A new throw replaces the timer of the last one, which could otherwise end this ball's
    // pass-through too early.
    _deactivateBallCor = StartRoutine(DeactivateBallPhysic(PassThroughOwnBody));
    // The flag allows one subscription at a time, even if the last throw never got its verdict.
    if (_bowlingLogic && !isSubscribedForBowlingResult)
        _bowlingLogic->OnResultGetted.Add(this, &ActorBowlingShotState::OnResultShowed);
    isSubscribedForBowlingResult = _bowlingLogic != nullptr;
}

Routine ActorBowlingShotState::DeactivateBallPhysic(float duration) {
    // Stopping the earlier routine doesn't run its closing step, so a claim it left on the
    // previous ball is released here first.
    EndPassThrough();
    _passingThrough = bowlingBall ? bowlingBall->GetPickup() : nullptr;
    if (!_passingThrough) co_return;
    // Only the bowler's own body is passed through: the ball still rolls on the boards.
    _passingThrough->Arbiter().Claim(
        this, {.reason = PickupHolding::Thrown, .excludeLayers = LayerMask::Of({"ActorBodies"})});
    co_await Seconds(duration);
    EndPassThrough();
}

void ActorBowlingShotState::EndPassThrough() {
    // The reference is emptied as it is read, so a second call finds nothing and the claim is
    // released once.
    if (const Ref<Pickup> pickup = std::exchange(_passingThrough, nullptr)) pickup->Arbiter().Release(this);
}

void ActorBowlingShotState::OnResultShowed(bool hit, int standing) {
    skittlesLeft = standing;
    happyShotResult = hit;
    // One verdict per throw: later results of the lane don't reach this guest until it rolls
    // again.
    EndResultSubscription();
}

void ActorBowlingShotState::EndResultSubscription() {
    if (!std::exchange(isSubscribedForBowlingResult, false) || !_bowlingLogic) return;
    _bowlingLogic->OnResultGetted.Remove(this, &ActorBowlingShotState::OnResultShowed);
}

void ActorBowlingShotState::OnEndState() {
    GuestShotStateBase::OnEndState();
    _deactivateBallCor.Stop();
    // Needed after the stop above, which leaves the routine's own EndPassThrough unreached.
    EndPassThrough();
    EndResultSubscription();
    if (_animatorEventListener)
        _animatorEventListener->OnThrowBowlingBall.Remove(this, &ActorBowlingShotState::OnThrowBall);
    // Pins left standing are set up again for whoever comes next; with none standing the lane does it itself.
    if (skittlesLeft >= 1 && _bowlingLogic && !_bowlingLogic->IsResetingSkittles() &&
        !_bowlingLogic->IsLockedForEvent())
        _bowlingLogic->StartRoutine(_bowlingLogic->ResetSkittles());
}

}  // namespace fernwick
