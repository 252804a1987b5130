/*
 * Runs a stun gun through Step, which is registered with the update service only while there is
 * something to do. The button sets _active, the Pickup's events set _isHeld and the activation
 * calls set _isAwake. Step ramps the sparks toward _active and, while the gun is on, has Probe
 * look for something to jolt. Step ends its own registration once the gun is let go and dark;
 * OnActivateObject or the next grab takes it up again.
 */
#include "game/weapons/guns/Shocker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"

namespace fernwick {

void Shocker::Describe(Schema<Shocker>& schema) {
    schema.Field("dynamicFxes", &Shocker::_dynamicFxes)
        .Field("dynamicHitFxes", &Shocker::_dynamicHitFxes)
        .Field("detectRadius", &Shocker::_detectRadius)
        .Field("detectDistance", &Shocker::_detectDistance)
        .Required("detectMask", &Shocker::_detectMask)
        .Field("damage", &Shocker::_damage)
        .Field("intensityRampSpeed", &Shocker::_intensityRampSpeed);
}

void Shocker::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void Shocker::Awake() {
    _pickup = GetComponent<Pickup>();
    if (!_pickup) Log::Error("{}: Shocker has no Pickup beside it", Owner().Path());
    for (DynamicFx& fx : _dynamicFxes) fx.Initialize();
    for (DynamicFx& fx : _dynamicHitFxes) fx.Initialize();
}

void Shocker::OnEnable() {
    if (!_pickup) return;
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, [this](GripBase&, HandType) {
        _isHeld = true;
        if (_isAwake) OnActivateObject();
    });
    // Asked of the pickup instead of set to false, so the gun still counts as held if one of two
    // grips lets go.
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, [this](GripBase&) { _isHeld = _pickup->CheckIsGrabbed(); });
}

void Shocker::OnActivateObject() {
    _isAwake = true;
    // Only a shocker in a hand, or one whose sparks are still dying down, has anything to do.
    if (_areUpdatesRegistered || (!_isHeld && _intensity == 0)) return;
    _areUpdatesRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Shocker::Step}, _updateHandle,
                                             false);
}

void Shocker::OnDeactivateObject() {
    // The intensity is left as it stands, so a gun put to sleep while fading finishes the fade
    // when it is woken, even if nobody holds it.
    _isAwake = false;
    if (!_areUpdatesRegistered || !_persistentUpdateService) return;
    _areUpdatesRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Shocker::Step(float deltaTime) {
    const float target = _active ? 1.0f : 0.0f;
    const float step = _intensityRampSpeed * deltaTime;
    // Lands exactly on the target, which the tests against 0 rely on. At a speed of 8 and a frame
    // of 0.02 s the step is 0.16: six frames reach 0.96 and the seventh gives 1.
    _intensity = std::abs(target - _intensity) <= step ? target : _intensity + (target > _intensity ? step : -step);
    for (DynamicFx& fx : _dynamicFxes) fx.UpdateRate(_intensity);
    // The tip shows what the last probe touched.
    for (DynamicFx& fx : _dynamicHitFxes) fx.UpdateRate(_isHitting ? _intensity : 0);
    // With the gun off no probe runs and _isHitting keeps its value, so the tip fades along with
    // the sparks.
    if (_active) Probe();
    if (!_isHeld && _intensity == 0) {
        _areUpdatesRegistered = false;
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
}

void Shocker::Probe() {
    _isHitting = false;
    if (!_playerCamera) return;
    const SceneObject& eye = _playerCamera->GetCamera().Owner();
    const Vec3 forward = eye.Forward();
    const int count =
        Physics::SphereCastAll({eye.Position(), forward}, _detectRadius, _hits, _detectDistance, {_detectMask});
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = _hits[i];
        if (!hit.collider) continue;
        // Its own body is not what it touches.
        if (_pickup &&
            (&hit.collider->Owner() == &_pickup->Owner() || hit.collider->Owner().IsChildOf(_pickup->Owner())))
            continue;
        // A hit that no receiver answers is passed over; the first one answered ends the probe, so
        // one frame jolts through one hit at most.
        if (!GunHit::AffectReceivers(*this, hit, 1, forward)) continue;
        _isHitting = true;
        return;
    }
}

}  // namespace fernwick
