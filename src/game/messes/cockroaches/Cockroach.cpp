/*
 * Runs a cockroach's life: it walks kinematically until something grabs, hits, burns or shoots it,
 * and the ways to die here end in `Kill`. Swatting and fire go through routines that delay the
 * kill, while a squeeze builds up in `UpdateStep` as long as it is held. Let go, it falls freely
 * until `WalkOnOnceLanded` sets it walking again. The flags `_isKilled`, `_isHitted`, `_isFiredUp`
 * and `_isGrabbing` keep these paths from starting twice or overriding one another, and `Revive`
 * clears them all.
 */
#include "game/messes/cockroaches/Cockroach.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/cockroaches/CockroachVacuumableObject.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/UnbreakableTag.h"

namespace fernwick {
namespace {

using Self = Cockroach;

// In seconds. `Hitting` waits this long and then `_hitStateDuration`, so by default a swatted one
// dies after 0.1 + 1 = 1.1 s.
constexpr float FlattenDuration = 0.1f;
constexpr float BurnDuration = 2;
/// A blow counts as from above when it comes down within about 70 degrees of straight down.
constexpr float LeastUpShare = 0.3f;
/// Let go, it walks on once it has lain this still for this long, or after the longest flight whatever it does.
constexpr float StillSpeed = 0.05f;
constexpr float StillTime = 0.2f;
constexpr float LongestFlight = 3;

}  // namespace

void Cockroach::Describe(Schema<Cockroach>& schema) {
    schema.Field("skinnedMeshRenderer", &Self::_skinnedMeshRenderer)
        .Field("pressSpeed", &Self::_pressSpeed)
        .Field("killPressThreshold", &Self::_killPressThreshold)
        .Field("hitStateDuration", &Self::_hitStateDuration)
        .Required("defaultCollidersObject", &Self::_defaultCollidersObject)
        .Required("hittedCollidersObject", &Self::_hittedCollidersObject)
        .Field("killHitStrength", &Self::_killHitStrength)
        .Field("killSound", &Self::_killSound)
        .Field("hintOffset", &Self::_hintOffset)
        .Required("hintPoint", &Self::_hintPoint);
}

void Cockroach::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService);
    // These two may be missing, so they and the pools taken from them are tested before use.
    _objectPooler = services.TryResolve<ObjectPooler>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void Cockroach::Awake() {
    _pickup = GetComponent<Pickup>();
    _pathRepeater = GetComponent<RandomizedPathRepeater>();
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
    _vacuumableObject = GetComponent<CockroachVacuumableObject>();
    if (!_pickup || !_pathRepeater || !_distanceCheckAgent)
        throw std::invalid_argument(Owner().Path() + " is a cockroach without its pickup, walk or distance agent");
    // On a wall the marker stands off it, where the hint point is; on a floor it floats above the cockroach.
    const float up = Dot(Vector::Up, _hintPoint->Rotation() * Vector::Up);
    // `up` is the cosine of the hint point's tilt, squared so that upside down counts as upright.
    // Below 0.3 the tilt is more than about 57 degrees from the vertical, which is taken as a
    // wall.
    if (up * up < 0.3f) _hintPointOffset = _hintPoint->Position() - Owner().Position();
}

void Cockroach::Start() {
    if (_objectPooler) {
        _killFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CockroachKillFx);
        _hitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CockroachHitFx);
        _fireUpFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CockroachFireUpFx);
    }
    // Walking, it is held kinematic, so that gravity does not pull it off a wall.
    SetKinematic(true);
    SetFlattened(false);
}

void Cockroach::OnEnable() {
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, [this](GripBase&, HandType) { OnGrabbed(); });
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, [this](GripBase&) { OnUngrabbed(); });
    if (const Ref<GripBase> grip = _pickup->MainGrip()) {
        ListenWhileEnabled(grip, &GripBase::OnGrabByOther, &Self::OnGrabbed);
        // Let go by the tongs, it falls and runs on as it does from the hand.
        ListenWhileEnabled(grip, &GripBase::OnUngrabByOther, &Self::OnUngrabbed);
    }
    // `OnDisable` ended the press updates; one that is still held takes them up again.
    if (_isGrabbing && !_isKilled) StartPressing();
}

void Cockroach::OnDisable() { StopPressing(); }

// Only a cockroach in the hand is pressed, so only that one is looked at in every frame.
void Cockroach::StartPressing() {
    // Both `OnGrabbed` and `OnEnable` may ask for this, so a second registration is refused. While
    // disabled nothing is registered, as `OnEnable` will do it.
    if (_updateHandle.IsRegistered(PersistentUpdateType::Regular) || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             false);
}

void Cockroach::StopPressing() {
    // At shutdown the club's services may be gone first.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Cockroach::OnDestroy() { _flattenTween.Kill(); }

// Switches the parent, not the cockroach, whose own active state belongs to `Kill` and `Revive`:
// showing the area again does not bring a dead one back. Without a parent it has to switch itself.
void Cockroach::SetShown(bool shown) {
    SceneObject* holder = Owner().Parent();
    (holder ? *holder : Owner()).SetActive(shown);
}

void Cockroach::UpdateStep(float deltaTime) {
    // After a release the update takes itself off at its next step.
    if (!_isGrabbing || _isKilled) return StopPressing();
    const float target = _active ? 1.0f : 0.0f;
    // Moves towards 1 while pressed and back towards 0 when not. With the defaults, speed 1 and
    // threshold 0.85, an unbroken squeeze kills after 0.85 s, and a value of 0.425 shows the
    // squeezed shape at 50.
    _pressValue = MoveTowards(_pressValue, target, _pressSpeed * deltaTime);
    SetBlendShape(SqueezedShape, std::clamp(_pressValue / _killPressThreshold, 0.0f, 1.0f) * 100);
    if (_pressValue >= _killPressThreshold) Kill(true);
}

void Cockroach::Kill(bool withEffect) {
    if (_isKilled) return;
    // Set before any event or drop below, so that a handler that calls back into `Kill` returns at
    // once.
    _isKilled = true;
    _pickup->SetIsGrabbable(false);
    if (withEffect) {
        if (_killFxPool) _killFxPool->PlayAt(Owner().Position(), Owner().Rotation());
        _audioManager->PlaySound(_killSound, Owner().Position());
    }
    OnKilled();
    // Its zone now ages, from this moment.
    OnWorkStarted(*this);
    OnWorkStopped(*this);
    CompleteHint();
    // Only what the hand holds of this cockroach: a kill must not make it drop something else.
    if (_isGrabbing && _handsGrabber && _handsGrabber->GrabbedPickup() == _pickup) _handsGrabber->Drop(HandType::Right);
    _isGrabbing = false;
    _flattenTween.Kill();
    Owner().SetActive(false);
}

void Cockroach::CompleteHint() {
    if (_isHintCompleted) return;
    _isHintCompleted = true;
    OnCompleteHint();
}

void Cockroach::FlyswatterHit() {
    if (_isHitted || _isKilled) return;
    _isHitted = true;
    // Once flat it can no longer be picked up; `Revive` allows it again.
    _pickup->SetIsGrabbable(false);
    CompleteHint();
    StartRoutine(Hitting());
}

Routine Cockroach::Hitting() {
    _hittedCollidersObject->SetActive(true);
    _defaultCollidersObject->SetActive(false);
    if (_hitFxPool) _hitFxPool->PlayAt(Owner().Position(), Owner().Rotation());
    // Lets the body go to physics, so one swatted on a wall can fall off it.
    SetKinematic(false);
    StopMove();
    _flattenTween =
        Tweens::Value(this, 0.0f, 100.0f, FlattenDuration, [this](float weight) { SetBlendShape(FlatShape, weight); });
    co_await Seconds(FlattenDuration);
    co_await Seconds(_hitStateDuration);
    // Does nothing if something else has killed it during the wait.
    Kill(true);
}

void Cockroach::StopMove() {
    _pathRepeater->StopMoving();
    OnMovementStopped();
    OnWorkStopped(*this);
}

void Cockroach::FireAffect(float) {
    if (_isFiredUp || _isKilled) return;
    _isFiredUp = true;
    CompleteHint();
    StartRoutine(FireKill());
}

// It is neither stopped nor made ungrabbable while it burns, so the flames are parented to it and
// follow.
Routine Cockroach::FireKill() {
    Ref<ParticleSystem> flames;
    if (_fireUpFxPool) {
        flames = _fireUpFxPool->PlayAt(Owner().Position(), Owner().Rotation());
        flames->Owner().SetParent(&Owner(), Keep::WorldPose);
    }
    co_await Seconds(BurnDuration);
    if (flames) {
        // Detached before the kill, which deactivates the cockroach and would take its children
        // with it.
        flames->Owner().SetParent(nullptr, Keep::WorldPose);
        flames->Stop();
    }
    Kill(true);
}

void Cockroach::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    switch (gun.GetGunType()) {
        case GunType::Pistol:
        case GunType::Shocker:
        case GunType::Shotgun:
        case GunType::LaserGun:
        case GunType::Grenade:
        case GunType::BowArrow:
        case GunType::NailGunBullet: Kill(true); break;
        case GunType::BalloonGun:
        case GunType::Harpoon:
            // These two do not kill: they free the body and stop the walk. In this class only
            // `WalkOnOnceLanded` and `Revive` call `StartMoving` again.
            SetKinematic(false);
            StopMove();
            break;
        case GunType::Flyswatter: FlyswatterHit(); break;
        default: break;
    }
}

void Cockroach::GravityPistolAffect(Pickup&) {
    SetKinematic(false);
    StopMove();
}

void Cockroach::OnActivateObject() { _pathRepeater->SetEnabled(true); }

// Only the walk is switched off; colliders and a pending death are left as they are.
void Cockroach::OnDeactivateObject() { _pathRepeater->SetEnabled(false); }

void Cockroach::OnCollisionEnter(const Collision& collision) {
    if (_isKilled || _isHitted || !collision.otherCollider || UnbreakableTag::Covers(*collision.otherCollider)) return;
    // The impulse is what this side took: a blow from above pushes it down, so the striker lies the other way.
    const Vec3 towardsStriker = -collision.impulse;
    const float strength = Length(towardsStriker);
    // Guards the division below against an impulse of zero.
    if (strength <= 0.00001f) return;
    // Measured against the cockroach's own up, so on a wall a blow from above is one towards the
    // wall. An impulse of 3 straight down on its back gives a share of 1 and a strength of 3, over
    // the default 2, and swats it.
    if (Dot(towardsStriker / strength, Owner().Rotation() * Vector::Up) > LeastUpShare && strength > _killHitStrength)
        FlyswatterHit();
}

void Cockroach::OnGrabbed() {
    _isGrabbing = true;
    if (!_isKilled) StartPressing();
    // Caught again before it has landed, it must not start walking in the hand.
    _landing.Stop();
    StopMove();
}

void Cockroach::OnUngrabbed() {
    _isGrabbing = false;
    // Let go or thrown, it falls or flies first, and walks on from where it comes to rest.
    SetKinematic(false);
    _landing = StartRoutine(WalkOnOnceLanded());
}

Routine Cockroach::WalkOnOnceLanded() {
    const Ref<RigidBody> body = _pickup->RigidbodyRoot();
    float still = 0;
    // The stillness must be unbroken: at 0.02 s a frame about ten resting frames in a row end the
    // wait, and one faster frame starts the count over. Without a body it counts as resting.
    for (float waited = 0; waited < LongestFlight && still < StillTime; waited += Time::DeltaTime()) {
        co_await NextFrame();
        const bool resting = !body || Length(body->Velocity()) < StillSpeed;
        still = resting ? still + Time::DeltaTime() : 0;
    }
    // Much can happen during the wait, so the state is checked again before it is set walking.
    if (_isKilled || _isHitted || _isGrabbing) co_return;
    // Upright on whatever it landed on, and held still on its way again.
    const Vec3 forward = Owner().Forward();
    // The tiny z keeps the direction from being zero when it faces straight up or down: (0, 1, 0)
    // becomes (0, 0, 0.0001).
    Owner().SetRotation(LookRotation(Vec3(forward.x, 0, forward.z) + Vec3(0, 0, 0.0001f), Vector::Up));
    SetKinematic(true);
    _pathRepeater->StartMoving();
}

void Cockroach::ResetState() { Reset(); }

// Undoes what any of the deaths left behind, and starts the walk last, when body, shape and flags
// are whole again. A landing still being waited for is stopped first, or it would turn the
// cockroach and start the walk a second time.
void Cockroach::Revive() {
    _landing.Stop();
    _pickup->SetIsGrabbable(true);
    Owner().SetActive(true);
    _pathRepeater->ResetState();
    _isGrabbing = _isFiredUp = _isKilled = _isHitted = _isHintCompleted = false;
    _active = false;
    SetKinematic(true);
    _pressValue = 0;
    SetBlendShape(SqueezedShape, 0);
    SetFlattened(false);
    if (_vacuumableObject) _vacuumableObject->ResetState();
    _isReseted = true;
    _pathRepeater->StartMoving();
}

void Cockroach::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    if (kinematic) {
        // The field's address serves as the key of this claim, so the release must pass the same
        // one.
        _pickup->Arbiter().Claim(&_isKinematic, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    } else {
        _pickup->Arbiter().Release(&_isKinematic);
    }
}

void Cockroach::SetFlattened(bool flattened) {
    _hittedCollidersObject->SetActive(flattened);
    _defaultCollidersObject->SetActive(!flattened);
    // A flattening still under way would go on writing the weight set below.
    _flattenTween.Kill();
    SetBlendShape(FlatShape, flattened ? 100 : 0);
}

void Cockroach::SetBlendShape(int index, float weight) {
    if (_skinnedMeshRenderer) _skinnedMeshRenderer->SetBlendShapeWeight(index, weight);
}

}  // namespace fernwick
