/*
 * Runs a bowling ball's rolling, its sounds and its turbo state, and pushes the bodies it collides
 * with. A step registered with the persistent update service checks the ground, then drives the
 * rolling sound and turbo; it runs only while the ball is both activated and enabled. Turbo starts
 * at a fast release or by a direct call, and ends when the ball slows, hits a rigid body or is
 * reset. Collisions push the body hit, may add a blast around the ball and, in turbo, knock guests
 * over or set off the pins. Enabled balls also keep themselves in a shared list.
 */
#include "game/minigames/bowling/ball/BowlingBall.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"

namespace fernwick {

namespace {
constexpr float ShowDuration = 0.3f;
constexpr float RollingSpin = 2;  ///< Radians a second above which a grounded ball rumbles.

// Built at the first call, so the list exists before whichever ball is enabled first.
std::vector<Ref<BowlingBall>>& EnabledBalls() {
    static std::vector<Ref<BowlingBall>> balls;
    return balls;
}
}  // namespace

// A view of the live list, not a copy. Enabling or disabling a ball changes the list and may move
// its storage, so the span should be used at once and not kept.
std::span<const Ref<BowlingBall>> BowlingBall::Enabled() { return EnabledBalls(); }

void BowlingBall::Describe(Schema<BowlingBall>& schema) {
    using Self = BowlingBall;
    schema.Field("touchForce", &Self::touchForce)
        .Field("useExplosiveForce", &Self::useExplosiveForce)
        .Field("explosiveLayerMask", &Self::explosiveLayerMask)
        .Field("explosiveForceRadius", &Self::explosiveForceRadius)
        .Field("explosiveForce", &Self::explosiveForce)
        .Field("turboFxActivateThreshold", &Self::turboFxActivateThreshold)
        .Field("turboFx", &Self::turboFx)
        .Field("turboHitFx", &Self::turboHitFx)
        .Field("deactivateTurboVelocity", &Self::deactivateTurboVelocity)
        .Field("trailFx", &Self::trailFx)
        .Field("groundCheckDistance", &Self::groundCheckDistance)
        .Required("groundCheckLayer", &Self::groundCheckLayer)
        .Field("constantBotForce", &Self::constantBotForce)
        .Field("turboSound", &Self::turboSound)
        .Field("rotateSound", &Self::rotateSound)
        .Field("turboHitSound", &Self::turboHitSound)
        .Field("turboKnockbackForce", &Self::turboKnockbackForce)
        .Field("turboKnockbackRadius", &Self::turboKnockbackRadius);
}

void BowlingBall::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService, _bowlingLogic); }

void BowlingBall::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    if (trailFx) {
        // The trail lies along the lane behind the ball, not spun with it.
        trailFxTransform = &trailFx->Owner();
        trailFxTransform->SetParent(Owner().Parent(), Keep::WorldPose);
        // Measured once, as a plain distance. Later steps use it as a drop straight down from the
        // ball's centre, whichever way the trail lay at first.
        trailFxOffset = Distance(trailFxTransform->Position(), Owner().Position());
        trailFx->Stop();
    }
    if (turboFx) {
        turboFxTransform = &turboFx->Owner();
        turboFxTransform->SetActive(false);
    }
}

void BowlingBall::OnEnable() {
    EnabledBalls().push_back(this);
    if (_pickup) {
        ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &BowlingBall::HandleGrabbed);
        ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &BowlingBall::HandleUngrabbed);
    }
    // OnDisable removes the update but leaves _isActivated as it was, so a ball that is enabled
    // again takes up its step here. The same line serves a ball that was activated while disabled.
    if (_isActivated && !_isUpdateRegistered) OnActivateObject();
}

void BowlingBall::OnDisable() {
    std::erase(EnabledBalls(), Ref<BowlingBall>(this));
    TryStopRotateSound();
    TryStopTurboSound();
    if (_isUpdateRegistered && _persistentUpdateService)
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
}

// The tween works on this ball's scene object, so it must not outlive it.
void BowlingBall::OnDestroy() { _scaleTweener.Kill(); }

void BowlingBall::OnActivateObject() {
    _isActivated = true;
    // Activation is remembered even when the ball is disabled; the registration is then left to
    // OnEnable. The first test keeps a repeated call from registering twice.
    if (_isUpdateRegistered || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BowlingBall::UpdateStep},
                                             _updateHandle, true);
    _isUpdateRegistered = true;
}

void BowlingBall::OnDeactivateObject() {
    _isActivated = false;
    if (!_isUpdateRegistered) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
    TryStopRotateSound();
    TryStopTurboSound();
}

void BowlingBall::HandleGrabbed(GripBase&, HandType) { IsPlayerLastGrab = true; }

void BowlingBall::HandleUngrabbed(GripBase&) {
    // Judged as it leaves the hand.
    if (_rigidbody && Length(_rigidbody->Velocity()) >= turboFxActivateThreshold) ActivateTurbo();
}

void BowlingBall::UpdateStep(float deltaTime) {
    if (!_isActivated || !_rigidbody) return;
    _rigidbody->AddForce(Vector::Down * constantBotForce * deltaTime, ForceMode::Force);
    // Comes before UpdateRollSound, which reads isGrounded in the same step.
    isGrounded =
        Physics::Raycast({Owner().Position(), Vector::Down}, groundCheckDistance, groundCheckLayer).has_value();
    UpdateRollSound();
    UpdateTurbo();
}

void BowlingBall::UpdateRollSound() {
    const float spin = Length(_rigidbody->AngularVelocity());
    if (!isGrounded || spin <= RollingSpin || !rotateSound) {
        TryStopRotateSound();
        return;
    }
    if (!_isPlayingRotateSound) {
        _rotateAudioSource = _audioManager->PlaySound(rotateSound, Owner());
        // The flag follows what was really started: if no source came back, it stays false and the
        // next step tries again.
        _isPlayingRotateSound = static_cast<bool>(_rotateAudioSource);
        if (_rotateAudioSource) _rotateAudioSource->SetVolume(0.2f);
    }
    // Volume grows with spin from a floor of 0.02. At 50 radians a second it is 0.5 * 0.48 + 0.02
    // = 0.26; from 100 on it stays at 0.5.
    if (_rotateAudioSource) _rotateAudioSource->SetVolume(std::min(spin * 0.01f, 1.0f) * 0.48f + 0.02f);
}

void BowlingBall::UpdateTurbo() {
    if (!isTurboState) {
        // Reached on each step out of turbo, and it is what ends the roar after DeactivateTurboFx,
        // which leaves the sound alone.
        TryStopTurboSound();
        return;
    }
    const Vec3 velocity = _rigidbody->Velocity();
    const float speed = Length(velocity);
    if (turboFxTransform) turboFxTransform->SetRotation(LookRotation(speed > 1e-5f ? velocity : Vec3(0), Owner().Up()));
    if (speed < deactivateTurboVelocity) {
        DeactivateTurboFx();
        return;
    }
    // The trail was taken out from under the ball in Awake, so it has to be moved by hand on each
    // turbo step.
    if (trailFxTransform) trailFxTransform->SetPosition(Owner().Position() + Vector::Down * trailFxOffset);
    if (!_isPlayingTurboSound && turboSound) {
        _turboAudioSource = _audioManager->PlaySound(turboSound, Owner());
        _isPlayingTurboSound = static_cast<bool>(_turboAudioSource);
        if (_turboAudioSource) _turboAudioSource->SetVolume(0.1f);
    }
}

void BowlingBall::OnCollisionEnter(const Collision& collision) {
    const Ref<RigidBody> other = collision.OtherRigidBody();
    // Something without a rigid body can't be pushed, and the early return also means that
    // touching it doesn't end turbo.
    if (!other) return;
    const float impulse = Length(collision.impulse);
    const Vec3 apart = collision.OtherObject().Position() - Owner().Position();
    // With the two centres almost in one place there is no direction to normalize, so the push
    // becomes zero.
    const Vec3 direction = Length(apart) < 1e-5f ? Vec3(0) : Normalized(apart);
    // The push scales with the strength of the contact: an impulse of 4 with a touchForce of 0.5
    // gives 2 newton seconds, away from the ball.
    other->AddForce(direction * touchForce * impulse, ForceMode::Impulse);
    if (useExplosiveForce) ExplosiveForce(impulse);
    if (isTurboState) TurboHit(collision);
}

void BowlingBall::TurboHit(const Collision& collision) {
    if (turboHitSound) {
        if (const PlayingSound hit = _audioManager->PlaySound(turboHitSound, Owner().Position())) hit->SetVolume(0.5f);
    }
    if (turboHitFx) turboHitFx->Play();
    SceneObject& hitObject = collision.otherCollider->Owner();
    if (const Ref<Actor> actor = hitObject.GetComponentInParent<Actor>()) {
        const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
        // The knockout and its mark go together: a guest whose state machine refuses the change
        // isn't marked.
        if (machine && machine->CanChangeTo(ActorStates::Knockout)) {
            machine->ChangeState(ActorStates::Knockout);
            actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
        }
        // Bowled over whether or not it can be knocked out.
        if (const Ref<RagdollModule> ragdoll = actor->TryGetModule<RagdollModule>())
            ragdoll->ApplyBodyImpulse(turboKnockbackForce, Owner().Position(), turboKnockbackRadius, 0);
    }
    // The point count is tested because the explosion is placed at the first contact point.
    if (hitObject.GetComponentInParent<BowlingSkittle>() && _bowlingLogic && collision.pointCount > 0)
        _bowlingLogic->TriggerPowerThrowExplosion(collision.points[0].point);
    // Spends the turbo, so one throw gives one turbo hit; later contacts only get the ordinary
    // push.
    DeactivateTurboFx();
}

// Both reach and strength grow with the contact. With explosiveForceRadius 1, an impulse of 3
// reaches 3 metres; an impulse of 0 gives no radius and no blast.
void BowlingBall::ExplosiveForce(float impulse) {
    const float radius = explosiveForceRadius * impulse;
    if (radius <= 0) return;
    const int count = Physics::OverlapSphere(Owner().Position(), radius, overlapColliders, {explosiveLayerMask});
    // As many slots as overlapColliders has. Each collider adds at most one body, so the two sizes
    // must be changed together.
    std::array<Ref<RigidBody>, 10> handled;
    int handledCount = 0;
    for (int i = 0; i < count; ++i) {
        const Ref<RigidBody> body = overlapColliders[i] ? overlapColliders[i]->AttachedRigidBody() : nullptr;
        if (!body || body == _rigidbody) continue;
        // A body made of several colliders turns up once for each, but is to be pushed only once.
        if (std::find(handled.begin(), handled.begin() + handledCount, body) != handled.begin() + handledCount)
            continue;
        handled[handledCount++] = body;
        body->AddExplosionForce(explosiveForce * impulse, Owner().Position(), radius, 0, ForceMode::Force);
    }
}

void BowlingBall::ActivateTurbo() {
    isTurboState = true;
    if (turboFxTransform) turboFxTransform->SetActive(true);
    if (trailFx) {
        // Moved before it plays, since outside turbo the trail stays where the last throw left it.
        if (trailFxTransform) trailFxTransform->SetPosition(Owner().Position() + Vector::Down * trailFxOffset);
        trailFx->Play();
    }
}

void BowlingBall::DeactivateTurboFx() {
    isTurboState = false;
    if (turboFxTransform) turboFxTransform->SetActive(false);
    // What the trail has left fades out on its own.
    if (trailFx) trailFx->Stop();
}

void BowlingBall::ResetState() {
    if (isTurboState) DeactivateTurboFx();
    // Stopped here directly, so that the ball falls silent without waiting for its next step.
    TryStopTurboSound();
    TryStopRotateSound();
}

// With nothing playing this changes nothing, so it can be called on every step.
void BowlingBall::TryStopTurboSound() {
    if (_turboAudioSource) _turboAudioSource->Stop();
    _turboAudioSource = nullptr;
    _isPlayingTurboSound = false;
}

void BowlingBall::TryStopRotateSound() {
    if (_rotateAudioSource) _rotateAudioSource->Stop();
    _rotateAudioSource = nullptr;
    _isPlayingRotateSound = false;
}

void BowlingBall::AddForce(float force) {
    if (_rigidbody) _rigidbody->AddForce(Owner().Forward() * force, ForceMode::Impulse);
}

void BowlingBall::Show(bool immediate) {
    ScaleTo(1, immediate);
    // Set as the scaling starts, not when it ends: IsHidded gives the state the ball is heading
    // for.
    isHidded = false;
}

void BowlingBall::Hide(bool immediate) {
    ScaleTo(0, immediate);
    isHidded = true;
}

void BowlingBall::ScaleTo(float scale, bool immediate) {
    // A tween still running would go on writing the scale and undo the new one, as when an
    // immediate Show follows a Hide.
    _scaleTweener.Kill();
    if (immediate) {
        Owner().SetLocalScale(Vec3(scale));
        return;
    }
    _scaleTweener = Tweens::Scale(Owner(), scale, ShowDuration);
}

}  // namespace fernwick
