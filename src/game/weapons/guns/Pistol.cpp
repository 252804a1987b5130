/*
 * Settles each shot within the call that fires it. The Shoot overloads differ in where the ray
 * starts, and all of them end in Fire, which plays the muzzle effects, raises the scare event,
 * casts one ray and then acts on what it met. Awake settles the muzzle that Fire reads, while
 * Start looks up the pools and the event board, so a shot before Start shows no flash or decal and
 * scares nobody.
 */
#include "game/weapons/guns/Pistol.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/core/sound/IAudioService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

namespace {
constexpr float ShotRange = 100;  ///< Metres.
constexpr AnimatorId GLOCK_SHOT = "GlockShot";
}  // namespace

void Pistol::Describe(Schema<Pistol>& schema) {
    schema.Required("shotOrigin", &Pistol::_shotOrigin)
        .Field("hitImpulse", &Pistol::_hitImpulse)
        .Field("hitAffectableImpulse", &Pistol::_hitAffectableImpulse)
        .Field("shotSound", &Pistol::_shotSound)
        .Field("hitLayerMask", &Pistol::_hitLayerMask)
        .Field("animator", &Pistol::_animator)
        .Field("damage", &Pistol::_damage)
        .Field("fearReactRange", &Pistol::_fearReactRange);
}

void Pistol::Inject(Container& services) {
    services.Fill(_audioManager, _objectPooler);
    // Only the Shoot without arguments reads the camera; shots from the muzzle never touch it.
    _playerCamera = services.TryResolve<PlayerCamera>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void Pistol::Awake() {
    if (!_shotOrigin)
        Log::Error("{}: Pistol has no shotOrigin, its muzzle; it shoots from its own middle", Owner().Path());
    // From here on ShotOrigin() and Fire can dereference the muzzle without a test.
    if (!_shotOrigin) _shotOrigin = Owner();
}

void Pistol::Start() {
    // The guests' notice board is set up after the props that lie about the club.
    _eventCollector = Owner().Services().TryResolve<IActorEvents>();
    _shootFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::PistolShootFx);
    _decalFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::PistolDecalFx);
}

void Pistol::Shoot() {
    const SceneObject& eye = _playerCamera->GetCamera().Owner();
    Fire(eye.Position(), eye.Forward(), _hitLayerMask, {}, true);
}

// The flag for a guest is ignored, since the caller's mask already says what the ray may meet.
void Pistol::Shoot(Vec3 direction, LayerMask layerMask, bool) { Shoot(_shotOrigin->Position(), direction, layerMask); }

void Pistol::Shoot(Vec3 direction, LayerMask layerMask, const std::function<void(const RaycastHit&)>& onHit) {
    Shoot(_shotOrigin->Position(), direction, layerMask, onHit);
}

void Pistol::Shoot(Vec3 origin, Vec3 direction, LayerMask layerMask,
                   const std::function<void(const RaycastHit&)>& onHit) {
    Fire(origin, direction, layerMask, onHit, false);
}

void Pistol::Fire(Vec3 origin, Vec3 direction, LayerMask layerMask, const std::function<void(const RaycastHit&)>& onHit,
                  bool fromTheEye) {
    // Read before OnShoot is raised, so a listener that moves the gun cannot turn this shot's
    // push.
    const Vec3 muzzle = _shotOrigin->Position();
    const Vec3 muzzleForward = _shotOrigin->Forward();
    if (_shotSound) _audioManager->PlaySound(_shotSound, muzzle);
    if (_shootFxPool) _shootFxPool->PlayAt(muzzle, _shotOrigin->Rotation());
    if (_animator) _animator->Play(GLOCK_SHOT, 0, 0);
    OnShoot();
    // A guest's shot frightens as much as the player's.
    if (_eventCollector) _eventCollector->RaisePositionEvent(origin, _fearReactRange, ActorEventType::Shot, true);

    // Callers may pass a direction of any length above zero: (0, 0, 5) becomes (0, 0, 1).
    const Ray ray{origin, Normalized(direction)};
    const QueryFilter filter(layerMask, Triggers::Ignore);
    const std::optional<RaycastHit> hit =
        fromTheEye ? GunHit::AimAlong(ray, ShotRange, filter) : Physics::Raycast(ray, ShotRange, filter);
    // A miss ends here, after the sound, flash, event and scare; what follows needs a point of
    // impact, so `onHit` is not called for a miss.
    if (!hit) return;
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(hit->point, 0.1f, 0.3f);
    // The blow and the push follow the barrel and not the ray, which differ when the ray starts at
    // the player's eye.
    GunHit::AffectReceivers(*this, *hit, _hitAffectableImpulse, muzzleForward);
    GunHit::Push(*hit, muzzleForward * _hitImpulse);
    if (_decalFxPool) {
        const Pose mark = GunHit::DecalPose(*hit);
        _decalFxPool->PlayAt(mark.position, mark.rotation);
    }
    if (onHit) onHit(*hit);
}

}  // namespace fernwick
