/*
 * Handles a two-handed cue: its grips, its contacts with balls and its spring stroke. Grabbing the
 * main grip makes the second one available and switches the main grab collider off; letting go
 * undoes both. Contacts emit particles, add the spring's push and mark the player's shot on the
 * main ball. The spring stroke is a routine that moves the cue's centre while a flag tells the
 * contact handler that the stroke is under way.
 */
#include "game/minigames/billiards/cue/BilliardCue.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/grab/grips/GripBase.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/table/BilliardLogic.h"

namespace fernwick {

namespace {
// The second grip keeps a tenth of its spring and damping while both hands hold the cue, so that
// it hardly pulls against the main hand.
constexpr float AimingSlack = 0.1f;
}  // namespace

void BilliardCue::Describe(Schema<BilliardCue>& schema) {
    schema.Required("mainGrip", &BilliardCue::_mainGrip)
        .Field("secondGrip", &BilliardCue::_secondGrip)
        .Required("hitPoint", &BilliardCue::_hitPoint)
        .Field("hitLineRenderrer", &BilliardCue::_hitLineRenderrer)
        .Field("aimHitFxTransform", &BilliardCue::_aimHitFxTransform)
        .Field("hitFx", &BilliardCue::_hitFx)
        .Field("center", &BilliardCue::_center)
        .Field("triggerMaxSpringHitPoint", &BilliardCue::_triggerMaxSpringHitPoint)
        .Field("hitForceFxLimits", &BilliardCue::_hitForceFxLimits)
        .Field("minMaxHitParticles", &BilliardCue::_minMaxHitParticles)
        .Field("triggerSpringHitDuration", &BilliardCue::_triggerSpringHitDuration)
        .Field("hitForce", &BilliardCue::_hitForce)
        .Field("mainGrabCollider", &BilliardCue::_mainGrabCollider)
        .Method("SpringHit", &BilliardCue::SpringHit);
}

void BilliardCue::Inject(Container& services) { _billiardLogic = services.TryResolve<BilliardLogic>(); }

void BilliardCue::Awake() { _pickup = GetComponent<Pickup>(); }

void BilliardCue::Start() {
    if (_aimHitFxTransform) _aimHitFxTransform->SetActive(false);
    // The second grip stays hidden until the main one is held; OnMainGrabbed shows it.
    if (_secondGrip) _secondGrip->Owner().SetActive(false);
    if (_billiardLogic) _billiardLogic->AddCue(*this);
}

void BilliardCue::OnEnable() {
    ListenWhileEnabled(_mainGrip, &GripBase::OnGrab, &BilliardCue::OnMainGrabbed);
    ListenWhileEnabled(_mainGrip, &GripBase::OnUngrab, &BilliardCue::OnMainReleased);
    if (_secondGrip) {
        ListenWhileEnabled(_secondGrip, &GripBase::OnGrab, &BilliardCue::OnSecondGrabbed);
        ListenWhileEnabled(_secondGrip, &GripBase::OnUngrab, &BilliardCue::OnSecondReleased);
    }
}

void BilliardCue::OnDestroy() {
    // The tween runs on another object than this component's owner, so it is stopped by hand here.
    if (_center) Tweens::Kill(*_center);
}

void BilliardCue::OnMainGrabbed(HandType) {
    if (_secondGrip) _secondGrip->Owner().SetActive(true);
    if (_mainGrabCollider) _mainGrabCollider->SetEnabled(false);
    // The hands may close in either order, so this check and the one in OnSecondGrabbed both
    // slacken the second grip once both are held.
    if (_secondGrip && _secondGrip->IsGrabbed()) SetSecondGripSlack(true);
    _isGrabbing = true;
    OnGrabbed();
}

void BilliardCue::OnMainReleased(bool) {
    // The main grip can still be held when one hand lets go, and then the cue must keep its held
    // set-up: collider off, second grip shown.
    if (!_mainGrip->IsGrabbed()) {
        if (_mainGrabCollider) _mainGrabCollider->SetEnabled(true);
        if (_secondGrip) _secondGrip->Owner().SetActive(false);
        if (_hitLineRenderrer) _hitLineRenderrer->SetEnabled(false);
        if (_aimHitFxTransform) _aimHitFxTransform->SetActive(false);
    }
    if (_secondGrip && _secondGrip->IsGrabbed()) SetSecondGripSlack(false);
    _isGrabbing = false;
    OnReleased();
}

void BilliardCue::OnSecondGrabbed(HandType) {
    if (_mainGrip->IsGrabbed()) SetSecondGripSlack(true);
}

void BilliardCue::OnSecondReleased(bool) { SetSecondGripSlack(false); }

void BilliardCue::SetSecondGripSlack(bool slack) { SetAimingJoint(slack); }

void BilliardCue::SetAimingJoint(bool aiming) {
    if (!_secondGrip) return;
    // A factor of 1 restores the full hold, so repeated calls never stack the slack.
    const float factor = aiming ? AimingSlack : 1;
    _secondGrip->LinearSpringMultiplier = factor;
    _secondGrip->LinearDamperMultiplier = factor;
    _secondGrip->AngularSpringMultiplier = factor;
}

void BilliardCue::SetEventLocked(bool locked) {
    if (!_mainGrabCollider) return;
    // Locking always turns the collider off. Unlocking turns it on only for a cue nobody holds,
    // because a held cue has its collider off until OnMainReleased puts it back.
    if (locked || !_isGrabbing) _mainGrabCollider->SetEnabled(!locked);
}

void BilliardCue::OnCollisionEnter(const Collision& collision) {
    const Ref<BilliardBall> ball = collision.OtherObject().GetComponent<BilliardBall>();
    if (!ball) return;
    const Vec3 toBall = ball->Owner().Position() - _hitPoint->Position();
    // A ball centred on the tip gives no direction to normalise; zero then fails the alignment
    // test below, so no particles are emitted.
    const Vec3 direction = Length(toBall) < 1e-5f ? Vec3(0) : Normalized(toBall);
    const float impulse = Length(collision.impulse);
    // The cue points along its negative right axis, which is why that axis is subtracted in the
    // push further down.
    const Vec3 pointing = -Owner().Right();

    if (_hitFx && impulse > _hitForceFxLimits.x && Dot(pointing, direction) > 0.3f) {
        const float span = _hitForceFxLimits.y - _hitForceFxLimits.x;
        // The impulse is mapped linearly onto the particle range. With limits 1 to 5 and 4 to 20
        // particles, an impulse of 3 gives a share of 0.5 and 12 particles. Equal limits give the
        // fewest instead of dividing by zero.
        const float share = span == 0 ? 0 : Clamp01((impulse - _hitForceFxLimits.x) / span);
        const auto count =
            static_cast<int>(_minMaxHitParticles.x + (_minMaxHitParticles.y - _minMaxHitParticles.x) * share);
        if (collision.pointCount > 0) _hitFx->Owner().SetPosition(collision.points[0].point);
        _hitFx->Emit(count);
    }
    if (_isSpringHitting && ball->Rigidbody()) {
        // The push goes along the average of the line to the ball and the cue's own direction, so
        // it weakens as the two part: at right angles about 0.71 of it remains.
        ball->Rigidbody()->AddForce((direction - Owner().Right()) / 2.0f * _springHitCapacity * _hitForce,
                                    ForceMode::Impulse);
    }
    if (_mainGrip->IsGrabbed() && ball->IsPlayBall()) {
        if (const Ref<MainBilliardBall> main = ball->GetComponent<MainBilliardBall>()) main->SetLastHitByPlayer(true);
    }
}

void BilliardCue::SpringHit() { RestartRoutine(_springHit, SpringHitRoutine()); }

Routine BilliardCue::SpringHitRoutine() {
    if (!_center || !_triggerMaxSpringHitPoint) co_return;
    // The stroke lasts between half and all of the set duration, so that a weak charge does not
    // make it too short to see.
    const float duration =
        _triggerSpringHitDuration * (_springHitCapacity < 0.5f ? 0.5f : std::min(_springHitCapacity, 1.0f));
    _isSpringHitting = true;
    const Vec3 pulled = _triggerMaxSpringHitPoint->LocalPosition() * Clamp01(_springHitCapacity);
    co_await Tweens::LocalMove(*_center, pulled, duration * 0.4f).SetEase(Ease::Linear);
    // Four tenths of the time go to the pull and six to the return. The return ends at local zero,
    // so the centre must rest there in its parent.
    co_await Tweens::LocalMove(*_center, Vec3(0), duration * 0.6f).SetEase(Ease::InOutSine);
    _springHitCapacity = 0;
    _isSpringHitting = false;
}

}  // namespace fernwick
