/*
 * Runs a ball under the physics engine and keeps its rack pose, play-area state and pop. While the
 * component is enabled, a fixed update clears the rail claim and takes away upward motion. A
 * regular update, registered only while the object is also active, records velocities, puts the
 * play ball to rest and drives the rolling sound. Both registrations share one handle, so each is
 * removed by its own update type. A reset returns the ball to the pose taken in Start and holds it
 * through the pickup's arbiter while it pops.
 */
#include "game/minigames/billiards/balls/BilliardBall.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
// The pop overshoots to 1.15 times the rack scale in 0.2 s and settles back in 0.1 s, so a ball
// that is not reset at once stays held for about 0.3 s.
constexpr float PopGrowth = 1.15f;
constexpr float PopGrowDuration = 0.2f;
constexpr float PopSettleDuration = 0.1f;
}  // namespace

void BilliardBall::Describe(Schema<BilliardBall>& schema) {
    schema.Field("isPlayBall", &BilliardBall::_isPlayBall)
        .Field("restVelocityThreshold", &BilliardBall::_restVelocityThreshold)
        .Field("restAngularVelocityThreshold", &BilliardBall::_restAngularVelocityThreshold)
        .Field("velocityHistoryCount", &BilliardBall::_velocityHistoryCount)
        .Field("rotateSound", &BilliardBall::_rotateSound)
        .Field("groundCheckDistance", &BilliardBall::_groundCheckDistance)
        .Required("groundCheckLayer", &BilliardBall::_groundCheckLayer)
        .Field("fallThreshold", &BilliardBall::_fallThreshold)
        .Required("billiardPlayArea", &BilliardBall::_billiardPlayArea);
}

void BilliardBall::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void BilliardBall::Awake() {
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    // A count of zero or less leaves the history empty: UpdateStep then records nothing and
    // GetFastestVelocity returns zero.
    _velocityHistory.assign(static_cast<size_t>(std::max(_velocityHistoryCount, 0)), Vec3(0));
    // Balls in a heap press on each other: let the solver work harder at them.
    if (_rigidbody) _rigidbody->SetSolverIterations(_rigidbody->SolverIterations() * 2);
}

void BilliardBall::Start() {
    // The rack pose is wherever the ball stands when Start runs. ResetState and HasFallenOffTable
    // both measure from it.
    _startPos = Owner().Position();
    _startRot = Owner().Rotation();
    _startScale = Owner().LocalScale();
}

void BilliardBall::OnEnable() {
    if (_distanceCheckAgent) {
        ListenWhileEnabled(_distanceCheckAgent, &DistanceCheckAgent::OnAgentInArea, &BilliardBall::OnAgentInArea);
        ListenWhileEnabled(_distanceCheckAgent, &DistanceCheckAgent::OnAgentLeaveArea, &BilliardBall::OnAgentLeaveArea);
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &BilliardBall::FixedStep},
                                             _updateHandle, true);
    // OnDisable drops the regular update but keeps _isObjectActive, so a ball disabled while
    // active takes its update up again here.
    if (_isObjectActive && !_isUpdateRegistered) OnActivateObject();
}

void BilliardBall::OnDisable() {
    if (_rotateAudioSource) _rotateAudioSource->Stop();
    _rotateAudioSource = nullptr;
    _isUpdateRegistered = false;
    if (!_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void BilliardBall::OnDestroy() { _scaleTweener.Kill(); }

void BilliardBall::OnActivateObject() {
    _isObjectActive = true;
    // An activation that comes while the component is disabled is only remembered; OnEnable does
    // the registering later. A second activation changes nothing, so the update is not registered
    // twice.
    if (_isUpdateRegistered || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BilliardBall::UpdateStep},
                                             _updateHandle, true);
    _isUpdateRegistered = true;
}

void BilliardBall::OnDeactivateObject() {
    _isObjectActive = false;
    if (!_isUpdateRegistered || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
    if (_rotateAudioSource) _rotateAudioSource->Stop();
    _rotateAudioSource = nullptr;
}

// With the rack at a height of 0.9 and a threshold of 0.05, the ball counts as fallen below 0.85.
bool BilliardBall::HasFallenOffTable() const { return Owner().Position().y < _startPos.y - _fallThreshold; }

bool BilliardBall::IsUseableForActor() const {
    return _isInPlayArea && !(_pickup && _pickup->CheckIsGrabbed()) && !_isScored;
}

void BilliardBall::OnAgentInArea(DistanceCheckArea& area) {
    // Areas are told apart by identity, and a repeated notice is dropped, so
    // OnPlayAreaStateChanged fires only on a real change of state.
    if (&area != _billiardPlayArea.Get() || _isInPlayArea) return;
    _isInPlayArea = true;
    OnPlayAreaStateChanged(true);
}

void BilliardBall::OnAgentLeaveArea(DistanceCheckArea& area) {
    if (&area != _billiardPlayArea.Get() || !_isInPlayArea) return;
    _isInPlayArea = false;
    OnPlayAreaStateChanged(false);
}

void BilliardBall::FixedStep(float) {
    // Cleared before the early return, so that a held or kinematic ball also starts each step with
    // its rail bounce unclaimed.
    _railBounceClaimedThisStep = false;
    if (!_rigidbody || _rigidbody->IsKinematic() || (_pickup && _pickup->CheckIsGrabbed())) return;
    // The cloth holds the balls: what would send one up is taken away before the step.
    const Vec3 velocity = _rigidbody->Velocity();
    // Only upward speed is removed: (1, 0.4, 2) becomes (1, 0, 2), while a falling ball keeps its
    // downward speed and can still drop into a pocket.
    if (velocity.y > 0) _rigidbody->SetVelocity({velocity.x, 0, velocity.z});
}

void BilliardBall::UpdateStep(float) {
    if (!_rigidbody) return;
    const Vec3 angular = _rigidbody->AngularVelocity();
    // The history is a ring: with four entries the writes go to 0, 1, 2, 3 and then 0 again. It is
    // written before the rest check below, so it holds the speed the ball had before being
    // stopped. The guard also keeps the modulo from dividing by zero.
    if (!_velocityHistory.empty()) {
        _velocityHistory[static_cast<size_t>(_velocityHistoryStep)] = _rigidbody->Velocity();
        _velocityHistoryStep = (_velocityHistoryStep + 1) % int(_velocityHistory.size());
    }
    const bool held = _pickup && _pickup->CheckIsGrabbed();
    if (_isPlayBall && !_rigidbody->IsKinematic() && !held) {
        // Both speeds must be low: a ball that spins on the spot, or slides without spin, is left
        // moving.
        if (Length(_rigidbody->Velocity()) < _restVelocityThreshold &&
            Length(angular) < _restAngularVelocityThreshold) {
            _rigidbody->SetVelocity(Vec3(0));
            _rigidbody->SetAngularVelocity(Vec3(0));
            _rigidbody->Sleep();
        }
    }
    UpdateRollSound();
}

void BilliardBall::UpdateRollSound() {
    // Spin is read afresh here, after UpdateStep may have stopped the ball, so the sound ends in
    // the same update as the roll.
    const float spin = _rigidbody->IsKinematic() ? 0 : Length(_rigidbody->AngularVelocity());
    _isGrounded =
        Physics::Raycast({Owner().Position(), Vector::Down}, _groundCheckDistance, _groundCheckLayer).has_value();
    if (_isGrounded && spin > 1 && _rotateSound) {
        if (!_rotateAudioSource || !_rotateAudioSource->IsPlaying()) {
            _rotateAudioSource = _audioManager->PlaySound(_rotateSound, Owner());
            if (_rotateAudioSource) _rotateAudioSource->SetVolume(0.2f);
        }
        // Volume follows spin from about 0.02 up to 0.2: a spin of 50 gives 0.5 * 0.18 + 0.02 =
        // 0.11, and anything from 100 upward gives 0.2.
        if (_rotateAudioSource) _rotateAudioSource->SetVolume(std::min(spin * 0.01f, 1.0f) * 0.18f + 0.02f);
    } else if (_rotateAudioSource) {
        _rotateAudioSource->Stop();
        _rotateAudioSource = nullptr;
    }
}

void BilliardBall::OnCollisionEnter(const Collision& collision) {
    const Ref<BilliardBall> other = collision.OtherObject().GetComponent<BilliardBall>();
    if (other) OnBallCollision(*this, *other, collision);
}

void BilliardBall::ResetState(bool immediate) {
    // An earlier pop is stopped and its hold released first, so that the body is not still claimed
    // by this ball when its speeds are cleared, and a second reset during a pop starts afresh.
    _scaleTweener.Kill();
    if (_pickup) _pickup->Arbiter().Release(this);
    Owner().SetPosition(_startPos);
    Owner().SetRotation(_startRot);
    if (_rigidbody) {
        _rigidbody->Teleport({_startPos, _startRot});
        _rigidbody->SetVelocity(Vec3(0));
        _rigidbody->SetAngularVelocity(Vec3(0));
    }
    _isScored = false;
    if (immediate) {
        Owner().SetLocalScale(_startScale);
        return;
    }
    // Claimed only once the body is in place; EndPop gives it back when the sequence ends.
    // FinishPop does the same early, since it kills the sequence before its callback.
    if (_pickup) _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    Owner().SetLocalScale(Vec3(0));
    _scaleTweener = Tweens::NewSequence(this)
                        .Append(Tweens::Scale(Owner(), _startScale * PopGrowth, PopGrowDuration))
                        .Append(Tweens::Scale(Owner(), _startScale, PopSettleDuration))
                        .AppendCallback([this] { EndPop(); });
}

void BilliardBall::EndPop() {
    if (_pickup) _pickup->Arbiter().Release(this);
}

void BilliardBall::FinishPop() {
    if (!_scaleTweener.IsActive()) return;
    _scaleTweener.Kill();
    Owner().SetLocalScale(_startScale);
    EndPop();
}

bool BilliardBall::TryClaimRailBounce(float approachDot) {
    // The lower dot wins: after a claim at -0.5, one at -0.3 or another at -0.5 is refused, while
    // one at -0.9 takes the bounce over. The caller that was granted first is not told.
    if (_railBounceClaimedThisStep && _railBounceApproachDot <= approachDot) return false;
    _railBounceClaimedThisStep = true;
    _railBounceApproachDot = approachDot;
    return true;
}

void BilliardBall::Rot(float value) {
    // Pushes the ball along its own forward axis, so the direction depends on how it has rolled; a
    // negative value pushes it backward.
    if (_rigidbody) _rigidbody->AddForce(Owner().Forward() * value, ForceMode::Impulse);
}

void BilliardBall::RotR(float value) {
    if (_rigidbody) _rigidbody->AddTorque(Vector::Up * value, ForceMode::Impulse);
}

Vec3 BilliardBall::GetFastestVelocity() const {
    Vec3 fastest(0);
    for (const Vec3& velocity : _velocityHistory) {
        // Squared lengths order the same way as lengths and spare the square roots. A history of
        // zeros yields zero.
        if (LengthSquared(velocity) > LengthSquared(fastest)) fastest = velocity;
    }
    return fastest;
}

void BilliardBall::ReceiveHitImpulse(Vec3 impulse, Vec3) {
    // The hit point is ignored, so a blow gives a straight push with no spin of its own. OnStruck
    // follows even when there is no body to push.
    if (_rigidbody) _rigidbody->AddForce(impulse, ForceMode::Impulse);
    OnStruck();
}

}  // namespace fernwick
