/*
 * Carries out a blast and the object's disappearance and return. A derived class decides when to
 * call Blow, which does everything centred on the spot first and only then switches the object to
 * its gone state and starts the repair wait. ChangeExplodeState is the one switch for both
 * directions: Blow calls it with true and Repair with false, and it asks the virtual GonePose and
 * BackPose where to put the object. The effect pool, the event collector and the start pose are
 * fetched in Start, so a blast relies on Start having run.
 */
#include "game/weapons/explosives/Explosive.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Tweens.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/view/CameraShaker.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
constexpr float ParkingHeight = 50;  ///< Metres above the club where a blown-up explosive waits.
}

void Explosive::Describe(Schema<Explosive>& schema) {
    schema.Field("hideObjects", &Explosive::hideObjects)
        .Field("repairDelay", &Explosive::_repairDelay)
        .Field("damage", &Explosive::_damage)
        .Field("areaZoneType", &Explosive::_areaZoneType)
        .Field("sceneFearAffectMultiplier", &Explosive::_sceneFearAffectMultiplier)
        .Field("shakeRange", &Explosive::_shakeRange)
        .Field("shakeStrength", &Explosive::_shakeStrength)
        .Field("shakeDuration", &Explosive::_shakeDuration)
        .Field("flashIntensity", &Explosive::_flashIntensity)
        .Field("flashDuration", &Explosive::_flashDuration)
        .Field("maxThrowSpeed", &Explosive::_maxThrowSpeed);
}

void Explosive::Inject(Container& services) {
    services.Fill(_objectPooler, _audioManager);
    // These three may be missing from a scene, so their users test them first; the pooler and the
    // audio service above are used untested.
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void Explosive::Awake() {
    _pickup = GetComponent<Pickup>();
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
}

void Explosive::Start() {
    // The guests' notice board is set up after the props that lie about the club.
    _eventCollector = Owner().Services().TryResolve<IActorEvents>();
    _blastFxPool = _objectPooler->GetPooler<ParticlesPool>(_blastFxType);
    // Taken once: wherever the object is carried later, GonePose and the derived classes still
    // work from this pose.
    _startPose = Owner().WorldPose();
}

void Explosive::Blow(const Asset<Sound>& sound, float fearRange, const ExplosionBlast::Settings& blast,
                     const std::function<void(const Collider&)>& onActorCollider) {
    // Copied before anything else, because ChangeExplodeState below moves the object away from the
    // blast.
    const Vec3 center = Owner().Position();
    _audioManager->PlaySound(sound, center);
    FlashAndShake(center);
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(center, 0.1f, blast.radius);
    // The caller's settings are const, so the speed limit goes into a copy; it replaces any
    // maxBodySpeed the caller passed.
    ExplosionBlast::Settings capped = blast;
    capped.maxBodySpeed = _maxThrowSpeed;
    _blast.Affect(*this, center, capped, onActorCollider);
    const bool inTargetZone = _distanceCheckAgent && _areaZoneType && _distanceCheckAgent->IsInArea(_areaZoneType);
    // Without an agent or a zone type the multiplier counts as 1. With a range of 8 and a
    // multiplier of 1.5, the fright reaches 12 inside the zone and 8 outside it.
    const float fear = fearRange * (inTargetZone ? _sceneFearAffectMultiplier : 1);
    if (_eventCollector) _eventCollector->RaisePositionEvent(center, fear, ActorEventType::Explosion, true);
    ChangeExplodeState(true);
    RestartRoutine(_repair, Repair());
}

void Explosive::FlashAndShake(Vec3 center) {
    if (_blastFxPool) {
        ParticleSystem& fx = _blastFxPool->PlayAt(center);
        // The effect's light, kept dark until then, flares at the blast and dies away.
        const Ref<Light> light =
            _flashIntensity > 0 ? fx.Owner().GetComponentInChildren<Light>(Inactive::Include) : nullptr;
        if (light) {
            light->Owner().SetActive(true);
            light->SetIntensity(_flashIntensity);
            // The light is held as a Ref and tested again at the end, since the effect may be gone
            // by then.
            Tweens::To(*light, &Light::Intensity, &Light::SetIntensity, 0.0f, _flashDuration).OnKill([light] {
                if (light) light->Owner().SetActive(false);
            });
        }
    }
    // Turning away a range of 0 here also keeps the division below from dividing by zero.
    if (!_playerCamera || _shakeRange <= 0 || _shakeStrength <= 0) return;
    const float distance = Distance(_playerCamera->GetCamera().Owner().Position(), center);
    if (distance >= _shakeRange) return;
    // The jolt falls off in a straight line: with a range of 10 and a strength of 0.2, a blast 4
    // away gives 0.2 * (1 - 0.4) = 0.12. The test above keeps the factor over 0.
    if (const Ref<CameraShaker> shaker = _playerCamera->PlayerVcam().Owner().GetComponent<CameraShaker>())
        shaker->Shake(_shakeStrength * (1 - distance / _shakeRange), _shakeDuration);
}

Routine Explosive::Repair() {
    co_await Seconds(_repairDelay);
    ChangeExplodeState(false);
}

// Above the world's origin, not above the spot of the blast.
Pose Explosive::GonePose() const { return {Vec3(0, ParkingHeight, 0), _startPose.rotation}; }

void Explosive::ChangeExplodeState(bool state) {
    for (const Ref<SceneObject>& hidden : hideObjects) {
        if (hidden) hidden->SetActive(!state);
    }
    if (_pickup) {
        _pickup->SetIsGrabbable(!state);
        _pickup->SetIsAttractable(!state);
        // The claim is made in this object's name, and the release on return gives up that same
        // claim. Kinematic, the body does not fall from its waiting place.
        if (state)
            _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
        else
            _pickup->Arbiter().Release(this);
    }
    const Pose pose = state ? GonePose() : BackPose();
    // The pickup's root body comes first, then a body on this object; with neither, the object
    // itself is moved.
    if (const Ref<RigidBody> body = _pickup ? _pickup->RigidbodyRoot() : GetComponent<RigidBody>()) {
        body->Teleport(pose);
        // Stopped after the move, so that speed left from before does not carry it off from its
        // new place.
        body->Stop();
    } else {
        Owner().SetWorldPose(pose);
    }
}

}  // namespace fernwick
