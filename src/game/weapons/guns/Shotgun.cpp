/*
 * Fires by sweeping one sphere and working through up to MaxHits contacts. The public Shoot
 * overloads choose the origin and whose mask applies; the private one raises the scare, plays
 * flash, sound and pump, sweeps, and gives each contact its decal, blow and push. _handled and
 * _affected remember what this shot has already dealt with, while _shootCount lives on between
 * shots to choose the next flash.
 */
#include "game/weapons/guns/Shotgun.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Tweens.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/view/CameraShaker.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

namespace {
constexpr float PusherTime = 0.125f;  ///< Seconds, back and home.
}

void Shotgun::Describe(Schema<Shotgun>& schema) {
    using Self = Shotgun;
    schema.Field("shotFxs", &Self::_shotFxs)
        .Field("pusher", &Self::_pusher)
        .Field("pusherFrom", &Self::_pusherFrom)
        .Field("pusherTo", &Self::_pusherTo)
        .Field("pusherCurve", &Self::_pusherCurve)
        .Field("maxShootCount", &Self::_maxShootCount)
        .Required("shotOrigin", &Self::_shotOrigin)
        .Field("playerHitLayerMask", &Self::_playerHitLayerMask)
        .Field("npcHitLayerMask", &Self::_npcHitLayerMask)
        .Field("damageRadius", &Self::_damageRadius)
        .Field("damageDistance", &Self::_damageDistance)
        .Field("hitImpulse", &Self::_hitImpulse)
        .Field("fearReactRange", &Self::_fearReactRange)
        .Field("pusherFx", &Self::_pusherFx)
        .Field("damage", &Self::_damage)
        .Field("shotSound", &Self::_shotSound)
        .Field("cameraKick", &Self::_cameraKick)
        .Field("cameraKickDuration", &Self::_cameraKickDuration);
}

void Shotgun::Inject(Container& services) {
    services.Fill(_audioManager, _objectPooler);
    _playerCamera = services.TryResolve<PlayerCamera>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void Shotgun::Awake() {
    if (!_shotOrigin)
        Log::Error("{}: Shotgun has no shotOrigin, its muzzle; it shoots from its own middle", Owner().Path());
    if (!_shotOrigin) _shotOrigin = Owner();
    // The most that one shot can add to each list, so push_back never has to allocate while
    // shooting.
    _handled.reserve(MaxHits);
    _affected.reserve(MaxHits * GunHit::MaxReceivers);
}

void Shotgun::Start() {
    _decalFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ShotgunHitFx);
    // The guests' notice board is set up after the props that lie about the club.
    _eventCollector = Owner().Services().TryResolve<IActorEvents>();
}

void Shotgun::Shoot() {
    const SceneObject& eye = _playerCamera->GetCamera().Owner();
    // Copied before the kick below, so a shot's own recoil cannot bend its aim.
    const Vec3 origin = eye.Position();
    const Vec3 forward = eye.Forward();
    // The hands cannot throw a held gun back here, so the player's head takes the recoil.
    if (_cameraKickDuration > 0)
        if (const Ref<CameraShaker> shaker = _playerCamera->PlayerVcam().Owner().GetComponent<CameraShaker>())
            shaker->Kick(_cameraKick, _cameraKickDuration);
    Shoot(origin, forward, false);
}

// The muzzle's direction comes from the caller, but the reach and the mask are the gun's own.
void Shotgun::Shoot(Vec3 direction, LayerMask, bool isActor) { Shoot(_shotOrigin->Position(), direction, isActor); }

void Shotgun::Shoot(Vec3 origin, Vec3 direction, bool isActor) {
    const Vec3 muzzle = _shotOrigin->Position();
    // A guest's shot frightens as much as the player's.
    if (_eventCollector) _eventCollector->RaisePositionEvent(muzzle, _fearReactRange, ActorEventType::Shot, true);
    if (!_shotFxs.empty()) {
        // The count goes 0, 1, 0 with a maximum of 2, so two flashes alternate. The modulo keeps
        // the index in range when there are fewer flashes than counts: a maximum of 4 with three
        // flashes plays 0, 1, 2, 0.
        const Ref<ParticleSystem>& flash = _shotFxs[size_t(_shootCount) % _shotFxs.size()];
        if (flash) flash->Play();
    }
    if (_shotSound) _audioManager->PlaySound(_shotSound, muzzle);
    ++_shootCount;
    SwingPusher();
    // A maximum of 1 or less resets the count on every shot, so the first flash is the one that
    // plays.
    if (_shootCount >= _maxShootCount) _shootCount = 0;

    direction = Normalized(direction);
    const LayerMask mask = isActor ? _npcHitLayerMask : _playerHitLayerMask;
    const int count =
        Physics::SphereCastAll({origin, direction}, _damageRadius, _hits, _damageDistance, {mask, Triggers::Hit});
    if (count == 0) return;
    // One wake a shot, at the first entry, however many contacts there are.
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(_hits[0].point, 0.1f, 0.3f);

    // What the last shot left here may no longer exist, so the lists are emptied before anything
    // is compared with them.
    _handled.clear();
    _affected.clear();
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = _hits[size_t(i)];
        // Comes before the test for repeats: two colliders of one body get a decal each but share
        // one blow.
        if (_decalFxPool) {
            const Pose mark = GunHit::DecalPose(hit);
            _decalFxPool->PlayAt(mark.position, mark.rotation);
        }
        const Ref<RigidBody> body = hit.GetRigidBody();
        // Colliders of one body count as one thing by the body's owner; a collider without a body
        // stands for itself.
        const SceneObject* handledBy = body ? &body->Owner() : &hit.collider->Owner();
        if (std::ranges::find(_handled, handledBy) != _handled.end()) continue;
        _handled.push_back(handledBy);

        std::array<Ref<IGunAffectable>, GunHit::MaxReceivers> receivers;
        const int found = GunHit::FindReceivers(hit, receivers);
        for (int r = 0; r < found; ++r) {
            IGunAffectable* const receiver = receivers[size_t(r)].Get();
            // Different bodies can lead to the same receiver, as two limbs of one guest may. It is
            // told of the blow once, while each of the bodies still gets its push below.
            if (!receiver || std::ranges::find(_affected, receiver) != _affected.end()) continue;
            _affected.push_back(receiver);
            receiver->GunAffect(*this, hit, _hitImpulse, direction);
        }
        GunHit::Push(hit, direction * _hitImpulse);
    }
}

void Shotgun::SwingPusher() {
    if (_pusherFx) _pusherFx->Play();
    if (!_pusher || !_pusherFrom || !_pusherTo) return;
    // The old swing must end first, or two tweens would turn the pump at once.
    _pusherTween.Kill();
    _pusherTween = Tweens::Custom(this, PusherTime, [this](float c) {
        const Quat from = _pusherFrom->LocalRotation();
        // The end is set to the rest pose itself, so a curve that does not finish at 0 cannot
        // leave the pump askew.
        _pusher->SetLocalRotation(c >= 1 ? from : Lerp(from, _pusherTo->LocalRotation(), _pusherCurve.Evaluate(c)));
    });
}

}  // namespace fernwick
