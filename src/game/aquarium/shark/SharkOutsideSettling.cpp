/*
 * Steps a request to settle through a grace period, a fade of the animation weight and a wait for
 * stillness, after which the bodies sleep. StepOutsideSettling drives all of it and has to be
 * called repeatedly with the time passed; the other methods change the timers and flags it reads.
 * Whatever interrupts the settling sends it back to the start of the grace period.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/aquarium/shark/Shark.h"
#include "game/spatial/activity/ObjectActivityController.h"

// How a shark left lying outside the water settles: a moment after it is left alone it fades to hanging loose, and
// once its parts are still they are put to sleep; the player coming near wakes it again.

namespace fernwick {

// Repeating the current request changes nothing, so the timers run on. Withdrawing it does not
// wake the shark here: the next StepOutsideSettling does.
void Shark::SetOutsideSettlingRequested(bool requested) {
    if (requested == _outsideSettlingRequested) return;
    _outsideSettlingRequested = requested;
    _outsideSettleRequestTimer = 0;
    _outsideSettleStableTimer = 0;
    _outsideSettleFinalized = false;
}

// Returns true while the shark is suppressed, including the step in which the grace period runs
// out, when the fade already begins. An interruption costs the whole grace: with one of 2 s, a
// player who comes near at 1.9 s starts it again from zero.
bool Shark::StepOutsideSettling(float deltaTime) {
    const bool playerNear = _objectActivityController && _objectActivityController->IsCatNearby();
    if (!_outsideSettlingRequested || IsGrabbed() || _isActorAttached || playerNear) {
        _outsideSettleRequestTimer = 0;
        _outsideSettleStableTimer = 0;
        if (_isOutsideActivitySuppressed) LiftOutsideSuppression();
    } else if (!_isOutsideActivitySuppressed) {
        _outsideSettleRequestTimer += deltaTime;
        if (_outsideSettleRequestTimer >= _outsideSettleStartGraceDuration) SuppressOutsideActivity();
    }
    if (!_isOutsideActivitySuppressed) return false;
    StepOutsideFade(deltaTime);
    return true;
}

// The jaw is stopped and turned back to its rest pose, as a moving jaw would keep the parts from
// coming to rest.
void Shark::SuppressOutsideActivity() {
    _isOutsideActivitySuppressed = true;
    _outsideSettleStableTimer = 0;
    _outsideSettleFinalized = false;
    _jawLoop.Stop();
    _targetMouthRotation = {};
    _currentTargetMouthRotation = IdentityRotation;
    _mouthJoint->SetTargetRotation(IdentityRotation);
    _outsideSettleFadeStartAnimationWeight = _animationWeight;
    _outsideSettleFadeTimer = 0;
    _isOutsideSettleFadeActive = true;
}

void Shark::LiftOutsideSuppression() {
    _isOutsideActivitySuppressed = false;
    _outsideSettleFinalized = false;
    _outsideSettleFadeStartAnimationWeight = 0;
    _outsideSettleStableTimer = 0;
    _isOutsideSettleFadeActive = false;
    _outsideSettleRequestTimer = 0;
    _outsideSettleFadeTimer = 0;
    CheckForOpenCloseMouth();
    WakeAll();
    // Still asked to settle, as when only the player came near, an idle shark gets its animation
    // back until the grace period has passed again.
    if (_outsideSettlingRequested && _animationState == AnimationState::Idle) _targetAnimationWeight = 1;
}

void Shark::StepOutsideFade(float deltaTime) {
    float t = 1;
    if (_isOutsideSettleFadeActive) {
        _outsideSettleFadeTimer += deltaTime;
        // The floor of 0.01 s keeps a zero duration from dividing by zero. Fading from 0.8 over 2
        // s, the weight after 0.5 s is 0.8 * (1 - 0.25) = 0.6.
        t = Clamp01(_outsideSettleFadeTimer / std::max(_outsideSettleFadeDuration, 0.01f));
        if (t >= 1) _isOutsideSettleFadeActive = false;
    }
    _animationWeight = _outsideSettleFadeStartAnimationWeight * (1 - t);
    if (_outsideSettleFinalized || !RestCheck(deltaTime)) return;
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (!body) continue;
        if (!body->IsKinematic()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        body->Sleep();
    }
    _outsideSettleFinalized = true;
}

// One part above either threshold starts the wait again for the whole shark. Missing, kinematic
// and sleeping bodies count as still.
bool Shark::RestCheck(float deltaTime) {
    for (const Ref<RigidBody>& body : _allRigidbodies) {
        if (!body || body->IsKinematic() || body->IsSleeping()) continue;
        if (Length(body->Velocity()) > _outsideSettleLinearVelocityThreshold ||
            Length(body->AngularVelocity()) > _outsideSettleAngularVelocityThreshold) {
            _outsideSettleStableTimer = 0;
            return false;
        }
    }
    _outsideSettleStableTimer += deltaTime;
    return _outsideSettleStableTimer >= _outsideSettleStableDuration;
}

void Shark::ForceCancelOutsideSettle() {
    // Cleared before LiftOutsideSuppression, which would otherwise bring an idle shark's animation
    // weight back.
    _outsideSettlingRequested = false;
    _outsideSettleRequestTimer = 0;
    _outsideSettleFadeTimer = 0;
    _isOutsideSettleFadeActive = false;
    _outsideSettleStableTimer = 0;
    _outsideSettleFinalized = false;
    _outsideSettleFadeStartAnimationWeight = 0;
    if (_isOutsideActivitySuppressed) LiftOutsideSuppression();
    WakeAll();
}

}  // namespace fernwick
