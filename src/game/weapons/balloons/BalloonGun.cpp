/*
 * Fires the dart waiting at the fire point, then loads another from the pool once the reload time
 * is over. A press starts three things: the needle's swing, the shot and the reload, and further
 * presses are ignored while the reload runs. The needle moves in a step registered with the update
 * service just for the length of its swing, and not while the gun is deactivated. The first dart
 * comes with a grab, and a later grab tries again if the gun is empty and not reloading.
 */
#include "game/weapons/balloons/BalloonGun.h"

#include "engine/physics/Physics.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/weapons/balloons/BalloonBullet.h"

namespace fernwick {

namespace {
constexpr float AimRange = 100;  ///< Metres.

// Brings an angle above 180 to its negative equal, so that rest and full angles on either side of
// zero compare in order: 350 becomes -10, 270 becomes -90, and 180 stays 180.
float SignedLocalZ(const SceneObject& object) {
    const float angle = object.LocalEulerAngles().z;
    return angle > 180 ? angle - 360 : angle;
}
}  // namespace

void BalloonGun::Describe(Schema<BalloonGun>& schema) {
    using Self = BalloonGun;
    schema.Field("arrow", &Self::_arrow)
        .Field("arrowFrom", &Self::_arrowFrom)
        .Field("arrowTo", &Self::_arrowTo)
        .Field("arrowRiseSpeed", &Self::_arrowRiseSpeed)
        .Field("arrowDropSpeed", &Self::_arrowDropSpeed)
        .Required("bulletType", &Self::_bulletType)
        .Required("firePoint", &Self::_firePoint)
        .Field("fireForce", &Self::_fireForce)
        .Field("reloadDuration", &Self::_reloadDuration)
        .Field("shootSound", &Self::_shootSound)
        .Field("aimMask", &Self::_aimMask);
}

void BalloonGun::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _pickupPooling, _audioManager);
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void BalloonGun::Awake() { _pickupTriggerHandImpulse = GetComponent<PickupTriggerHandImpulse>(); }

void BalloonGun::Start() {
    if (_arrow && _arrowFrom) _arrow->SetLocalRotation(_arrowFrom->LocalRotation());
    _currentAngle = _arrowFrom ? AngleFrom() : 0;
    // The first dart is loaded when the gun is first taken up, not as the club opens: a dart made then would be one
    // more thing in the pool at the start of every evening.
    if (const Ref<Pickup> pickup = GetComponent<Pickup>()) pickup->OnGrabbed.Add(this, &BalloonGun::OnGrabbed);
}

void BalloonGun::OnDestroy() {
    if (const Ref<Pickup> pickup = GetComponent<Pickup>()) pickup->OnGrabbed.Remove(this, &BalloonGun::OnGrabbed);
    SetNeedleTicking(false);
}

void BalloonGun::OnGrabbed(GripBase&, HandType) {
    if (!_spawnedBullet && !_isReloading) CreateBullet();
}

void BalloonGun::OnActivateObject() { _isAwakeInClub = true; }

void BalloonGun::OnDeactivateObject() {
    _isAwakeInClub = false;
    // The swing stops where it is; _currentAngle and _needToRise keep their values, and the next
    // press while active carries on from that angle.
    SetNeedleTicking(false);
}

float BalloonGun::AngleFrom() const { return _arrowFrom ? SignedLocalZ(*_arrowFrom) : 0; }
// Should be a larger number than AngleFrom, because the needle rises by adding degrees until it
// reaches this one.
float BalloonGun::AngleTo() const { return _arrowTo ? SignedLocalZ(*_arrowTo) : 0; }

void BalloonGun::CreateBullet() {
    // Cleared first, so that an empty pool leaves the gun unloaded and not pointing at an earlier
    // dart.
    _spawnedBullet = nullptr;
    const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(_bulletType, true);
    if (!item) return;
    SceneObject& dart = item->Owner();
    dart.SetParent(_firePoint.Get());
    dart.SetLocalPose({});
    const Ref<BalloonBullet> bullet = dart.GetComponent<BalloonBullet>();
    if (!bullet) return;
    // The dart may have been used before: this folds its balloon back on and claims its pickup as
    // a ghost, which lasts until OnShoot releases the claim.
    bullet->Initialize();
    _spawnedBullet = bullet;
}

void BalloonGun::OnPressed() {
    if (_isReloading) return;
    _needToRise = true;
    SetNeedleTicking(true);
    Shoot();
    StartRoutine(Reload());
}

void BalloonGun::Shoot() {
    if (_pickupTriggerHandImpulse) _pickupTriggerHandImpulse->HandImpulse(_firePoint->Up(), _firePoint->Position());
    // The dart leaves the gun's keeping even if the test below rejects it. One that is inactive,
    // or no longer a child of the fire point, is not fired, yet the hand impulse and the reload
    // happen all the same.
    const Ref<BalloonBullet> bullet = std::exchange(_spawnedBullet, nullptr);
    if (!bullet || !bullet->Owner().IsActive() || bullet->Owner().Parent() != _firePoint.Get()) return;
    const Vec3 from = _firePoint->Position();
    Vec3 direction = _firePoint->Up();
    if (_playerCamera) {
        // The ray starts at the camera but the dart at the fire point, so the direction is taken
        // from the fire point to the spot hit, and the two lines meet there. With no camera or no
        // hit in range, the dart goes along the fire point's up axis.
        if (const std::optional<RaycastHit> hit =
                Physics::Raycast(_playerCamera->ScreenCenterToRay(), AimRange, {_aimMask, Triggers::Ignore})) {
            const Vec3 toHit = hit->point - from;
            // A hit practically on the fire point has no usable direction; zero then leaves the
            // dart's rotation alone and gives it no impulse.
            direction = LengthSquared(toHit) <= Square(0.00001f) ? Vec3{} : Normalized(toHit);
        }
    }
    // Nose first along its way.
    if (LengthSquared(direction) > 0) bullet->Owner().SetRotation(LookRotation(direction) * Euler(90, 0, 0));
    bullet->OnShoot(direction * _fireForce);
    if (_shootSound) _audioManager->PlaySound(_shootSound, from);
}

Routine BalloonGun::Reload() {
    _isReloading = true;
    co_await Seconds(_reloadDuration);
    CreateBullet();
    // Cleared after loading, so a grab in the meantime cannot load a second dart.
    _isReloading = false;
}

void BalloonGun::SetNeedleTicking(bool ticking) {
    // The flag keeps registering and removing in pairs, so repeated calls with the same value do
    // nothing. While the gun is deactivated a request to start is dropped.
    if (ticking && _isAwakeInClub && !_areUpdatesRegistered) {
        _areUpdatesRegistered = true;
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BalloonGun::NeedleStep},
                                                 _updateHandle, true);
    } else if (!ticking && _areUpdatesRegistered) {
        _areUpdatesRegistered = false;
        if (_persistentUpdateService)
            _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
}

void BalloonGun::NeedleStep(float dt) {
    if (_needToRise) {
        // Speeds are in turns, hence the 360: at 5 turns a second and a step of 0.02 seconds the
        // needle moves 36 degrees, so a rise from -90 to 90 takes five steps.
        _currentAngle += _arrowRiseSpeed * dt * 360;
        if (_currentAngle >= AngleTo()) {
            _currentAngle = AngleTo();
            _needToRise = false;
        }
    } else {
        _currentAngle = std::max(AngleFrom(), _currentAngle - _arrowDropSpeed * dt * 360);
    }
    if (_arrow) _arrow->SetLocalRotation(Euler(0, 0, _currentAngle));
    // Only a needle on the move needs the step; back at rest it waits for the next shot.
    if (!_needToRise && _currentAngle <= AngleFrom()) SetNeedleTicking(false);
}

void BalloonGunAdapter::Describe(Schema<BalloonGunAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<BalloonGun>, BalloonGunAdapter>("balloonGun",
                                                                                     &BalloonGunAdapter::_gadget);
}

}  // namespace fernwick
