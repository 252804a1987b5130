/*
 * Draws the string while a charge runs and shoots the arrow on it with the force reached, from 0
 * to 1. One arrow at a time comes from the pool, sits on the centre body and is listened to until
 * its flight starts; the bow then forgets it and spawns the next after a delay. Dropping the arrow
 * ends both the charge and any waiting spawn without a shot.
 */
#include "game/weapons/bow/Bow.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/weapons/bow/BowArrow.h"

namespace fernwick {

namespace {
constexpr float TensionReadyAt = 0.3f;  ///< The draw at which the string creaks.
}

void Bow::Describe(Schema<Bow>& schema) {
    schema.Required("centerBody", &Bow::_centerBody)
        .Field("scaleBone", &Bow::_scaleBone)
        .Field("scaleBoneFrom", &Bow::_scaleBoneFrom)
        .Field("scaleBoneTo", &Bow::_scaleBoneTo)
        .Field("bowArrowType", &Bow::bowArrowType)
        .Field("spawnNewArrowDelay", &Bow::_spawnNewArrowDelay)
        .Field("tensionReadySound", &Bow::_tensionReadySound)
        .Field("shotSound", &Bow::_shotSound)
        .Field("chargeDuration", &Bow::_chargeDuration)
        .Field("aimMask", &Bow::_aimMask)
        .Field("aimRange", &Bow::_aimRange);
}

void Bow::Inject(Container& services) {
    services.Fill(_audioManager);
    _pickupPooling = services.TryResolve<PickupPooling>();
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void Bow::OnDestroy() {
    if (_setupedArrow) _setupedArrow->OnFlightStart.Remove(this, &Bow::OnFlightStart);
}

void Bow::SpawnArrow() {
    // One on the string is enough: a second would leave the first stuck to the bow, lost to its pool.
    if (_setupedArrow || !_pickupPooling) return;
    const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(bowArrowType, true);
    const Ref<BowArrow> arrow = item ? item->GetComponent<BowArrow>() : nullptr;
    if (!arrow) return;
    arrow->Repair();
    // Parented before the pose and scale are set, as both are relative to the parent.
    arrow->Owner().SetParent(_centerBody.Get());
    arrow->Owner().SetLocalPose({});
    arrow->Owner().SetLocalScale(Vec3(1));
    arrow->SetOnBow(true);
    _setupedArrow = arrow;
    arrow->OnFlightStart.Add(this, &Bow::OnFlightStart);
}

void Bow::ForceSpawnArrow() {
    _spawn.Stop();
    SpawnArrow();
}

void Bow::BeginCharge() {
    _isCharging = true;
    _currentForce = 0;
    _tensionSoundPlayed = false;
    RestartRoutine(_charge, Charge());
}

Routine Bow::Charge() {
    float elapsed = 0;
    while (elapsed < _chargeDuration) {
        co_await NextFrame();
        // A draw that ended during the wait must not write the force or the string again.
        if (!_isCharging) co_return;
        elapsed += Time::DeltaTime();
        // With a charge of 2 seconds, 0.6 seconds of drawing gives 0.3, where the creak plays
        // once; the force is full at 2 seconds.
        _currentForce = Clamp01(elapsed / _chargeDuration);
        ScaleString();
        if (!_tensionSoundPlayed && _currentForce >= TensionReadyAt) {
            _tensionSoundPlayed = true;
            _audioManager->PlaySound(_tensionReadySound, _centerBody->Position());
        }
    }
    // A full draw on an empty string gets its arrow at once, without waiting out the spawn delay.
    if (!_setupedArrow && _currentForce >= 1) ForceSpawnArrow();
}

void Bow::ScaleString() const {
    if (!_scaleBone || !_scaleBoneFrom || !_scaleBoneTo) return;
    _scaleBone->SetLocalScale(Lerp(_scaleBoneFrom->LocalScale(), _scaleBoneTo->LocalScale(), Clamp01(_currentForce)));
}

Vec3 Bow::ShotDirection() const {
    if (!_playerCamera) return _centerBody->Up();
    const Ray ray = _playerCamera->ScreenCenterToRay();
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, _aimRange, {_aimMask, Triggers::Ignore})) {
        const Vec3 to = hit->point - _centerBody->Position();
        return LengthSquared(to) < 1e-10f ? Vec3() : Normalized(to);
    }
    return ray.direction;
}

void Bow::ReleaseShot() {
    if (!_isCharging) return;
    _isCharging = false;
    _charge.Stop();
    if (_setupedArrow) {
        _audioManager->PlaySound(_shotSound, _centerBody->Position());
        // The force must be passed on before it is reset below. _setupedArrow is not used after
        // this call, since OnFlightStart clears it.
        _setupedArrow->Shoot(ShotDirection(), _currentForce);
    }
    _currentForce = 0;
    _tensionSoundPlayed = false;
    ScaleString();
}

// Listener and reference go together: an arrow that is later taken from the pool again would
// otherwise still report its flight to this bow.
void Bow::Forget() {
    if (_setupedArrow) _setupedArrow->OnFlightStart.Remove(this, &Bow::OnFlightStart);
    _setupedArrow = nullptr;
}

void Bow::OnFlightStart(BowArrow&) {
    Forget();
    RestartRoutine(_spawn, SpawnAfterDelay());
}

Routine Bow::SpawnAfterDelay() {
    co_await Seconds(_spawnNewArrowDelay);
    SpawnArrow();
}

void Bow::DropArrow() {
    // A spawn still waiting would put an arrow on a bow that nobody holds.
    _spawn.Stop();
    if (_setupedArrow) {
        // Held by reference here because Forget clears _setupedArrow while the arrow still has to
        // be unparented and told that it is off the bow.
        BowArrow& arrow = *_setupedArrow;
        Forget();
        arrow.Owner().SetParent(nullptr);
        arrow.SetOnBow(false);
    }
    _currentForce = 0;
    _isCharging = false;
    _charge.Stop();
    ScaleString();
}

}  // namespace fernwick
