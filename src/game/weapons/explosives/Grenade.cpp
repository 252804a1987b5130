#include "game/weapons/explosives/Grenade.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
constexpr float ParkingHeight = 50;  ///< Metres above the club where a blown-up grenade waits, and below it after.
}

void Grenade::Describe(Schema<Grenade>& schema) {
    schema.Required("mainGrip", &Grenade::_mainGrip)
        .Field("pinGrip", &Grenade::_pinGrip)
        .Field("pin", &Grenade::_pin)
        .Field("pinTriggerDistance", &Grenade::_pinTriggerDistance)
        .Field("pinTriggerSound", &Grenade::_pinTriggerSound)
        .Field("explosionSound", &Grenade::_explosionSound)
        .Field("explosionTimer", &Grenade::_explosionTimer)
        .Field("explosionForce", &Grenade::_explosionForce)
        .Field("explosionRadius", &Grenade::_explosionRadius)
        .Field("fearReactRange", &Grenade::_fearReactRange)
        .Field("areaZoneType", &Grenade::_areaZoneType)
        .Field("sceneFearAffectMultiplier", &Grenade::_sceneFearAffectMultiplier)
        .Field("explosionForceActor", &Grenade::_explosionForceActor)
        .Field("explosionLayermask", &Grenade::_explosionLayermask)
        .Field("actorsMask", &Grenade::_actorsMask)
        .Field("hideObjects", &Grenade::hideObjects)
        .Field("repairDelay", &Grenade::_repairDelay)
        .Field("damage", &Grenade::_damage);
}

void Grenade::Inject(Container& services) {
    services.Fill(_objectPooler, _audioManager, _persistentUpdateService);
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void Grenade::Awake() {
    pickup = GetComponent<Pickup>();
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
}

void Grenade::Start() {
    // The guests' notice board is set up after the props that lie about the club.
    _eventCollector = Owner().Services().TryResolve<IActorEvents>();
    explosionFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::GrenadeExplosionFx);
    _startPose = Owner().WorldPose();
    if (pickup && !pickup->IsAutoRespawnable() && !pickup->SpawnPoint())
        Log::Error("{}: a grenade without a spawn point never comes back after its blast", Owner().Path());
    OnActivateObject();
}

void Grenade::OnEnable() {
    _isActivated = false;
    _isUngrabbed = false;
    SetPinShown(false, true);
    ListenWhileEnabled(_mainGrip, &GripBase::OnGrab, &Grenade::OnMainGrab);
    ListenWhileEnabled(_mainGrip, &GripBase::OnUngrab, &Grenade::OnUngrab);
    if (_pinGrip) ListenWhileEnabled(_pinGrip, &GripBase::OnGrab, &Grenade::OnGrabPin);
}

void Grenade::OnDisable() { OnDeactivateObject(); }

void Grenade::OnActivateObject() {
    if (_areUpdatesRegistered) return;
    _areUpdatesRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Grenade::UpdateStep}, _updateHandle,
                                             false);
}

void Grenade::OnDeactivateObject() {
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Grenade::SetPinShown(bool pinGrip, bool pin) const {
    if (_pinGrip) _pinGrip->Owner().SetActive(pinGrip);
    if (_pin) _pin->SetActive(pin);
}

void Grenade::OnMainGrab(HandType) {
    if (_pinGrip && !_isActivated) _pinGrip->Owner().SetActive(true);
}

void Grenade::OnGrabPin(HandType) {
    if (const Ref<SceneObject> hand = _handsGrabber ? _handsGrabber->HandGoalRight() : nullptr)
        _secondaryHandInitPosition = Owner().InverseTransformPoint(hand->Position());
}

void Grenade::UpdateStep(float) {
    if (_isActivated || !_pinGrip || !_mainGrip->IsGrabbed() || !_pinGrip->IsGrabbed()) return;
    const Ref<SceneObject> hand = _handsGrabber ? _handsGrabber->HandGoalRight() : nullptr;
    if (!hand) return;
    if (Distance(Owner().InverseTransformPoint(hand->Position()), _secondaryHandInitPosition) > _pinTriggerDistance)
        TriggerPin();
}

void Grenade::TriggerPin() {
    _isActivated = true;
    if (_handsGrabber) _handsGrabber->Drop(HandType::Right);
    SetPinShown(false, false);
    _audioManager->PlaySound(_pinTriggerSound, Owner().Position());
}

void Grenade::ArmPin() {
    if (_isActivated) return;
    _isActivated = true;
    SetPinShown(false, false);
    _audioManager->PlaySound(_pinTriggerSound, Owner().Position());
    if (pickup) pickup->SetIsGrabbable(false);
}

void Grenade::OnUngrab(bool) {
    if (!_isActivated || _isUngrabbed) return;
    _isUngrabbed = true;
    // A fuse burns on whatever the game's clock does.
    _fuse = Tweens::DelayedCall(this, _explosionTimer, [this] { Explosion(); }).SetRealTime();
}

void Grenade::Explosion() {
    const Vec3 center = Owner().Position();
    _audioManager->PlaySound(_explosionSound, center);
    if (explosionFxPool) explosionFxPool->PlayAt(center);
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(center, 0.1f, _explosionRadius);
    _blast.Affect(*this, center,
                  {.radius = _explosionRadius,
                   .actorsForce = _explosionForceActor,
                   .bodiesForce = _explosionForce,
                   .actorsMask = _actorsMask,
                   .bodiesMask = _explosionLayermask,
                   .push = ExplosionBlast::Push::Explosion});
    const bool inTargetZone = _distanceCheckAgent && _areaZoneType && _distanceCheckAgent->IsInArea(_areaZoneType);
    const float fear = _fearReactRange * (inTargetZone ? _sceneFearAffectMultiplier : 1);
    if (_eventCollector) _eventCollector->RaisePositionEvent(center, fear, ActorEventType::Explosion, true);
    ChangeExplodeState(true);
    RestartRoutine(_repair, Repair());
}

Routine Grenade::Repair() {
    co_await Seconds(_repairDelay);
    ChangeExplodeState(false);
}

void Grenade::ChangeExplodeState(bool state) {
    _isExploded = state;
    _isActivated = _isUngrabbed = state;
    for (const Ref<SceneObject>& hidden : hideObjects) {
        if (hidden) hidden->SetActive(!state);
    }
    if (pickup) {
        pickup->SetIsGrabbable(!state);
        pickup->SetIsAttractable(!state);
        if (state)
            pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
        else
            pickup->Arbiter().Release(this);
    }
    // Gone, it waits high above the club; back, it drops below the floor, where the pickups' safety net puts it
    // back at its place.
    const Pose pose{Vec3(0, state ? ParkingHeight : -ParkingHeight, 0), _startPose.rotation};
    if (const Ref<RigidBody> body = pickup ? pickup->RigidbodyRoot() : GetComponent<RigidBody>()) {
        body->Teleport(pose);
        body->Stop();
    } else {
        Owner().SetWorldPose(pose);
    }
    SetPinShown(false, !state);
}

}  // namespace fernwick
