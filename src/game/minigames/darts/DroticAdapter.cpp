/*
 * Turns a press into a charge and its release into a throw. StartAttack runs Charge, which raises
 * the amount frame by frame; EndAttack stops it, drops the dart and pushes its body towards the
 * point that ThrowDirection finds.
 */
#include "game/minigames/darts/DroticAdapter.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/minigames/darts/Drotic.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void DroticAdapter::Describe(Schema<DroticAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("drotic", &DroticAdapter::drotic)
        .Field("throwForce", &DroticAdapter::throwForce)
        .Field("startUseClip", &DroticAdapter::startUseClip)
        .Field("usingClip", &DroticAdapter::usingClip)
        .Field("useSprite", &DroticAdapter::useSprite)
        .Field("chargeDuration", &DroticAdapter::_chargeDuration)
        .Field("aimMask", &DroticAdapter::_aimMask)
        .Field("aimRange", &DroticAdapter::_aimRange);
}

void DroticAdapter::Inject(Container& services) {
    services.Fill(_handsGrabber, _playerCamera);
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
}

void DroticAdapter::Awake() {
    if (!drotic) drotic = GetComponent<Drotic>();
}

void DroticAdapter::StartAttack() {
    PlayPressFeedback();
    _isMobileCharging = true;
    // Charge waits a frame before it adds anything, so a release within the same frame pushes with
    // nothing.
    _chargeAmount = 0;
    RestartRoutine(_charge, Charge());
    if (startUseClip && _playerAnimatorService) _playerAnimatorService->PlayItemUsingAnimation(startUseClip, usingClip);
}

Routine DroticAdapter::Charge() {
    for (float elapsed = 0; _isMobileCharging && elapsed < _chargeDuration;) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // Clamped, as the last frame may overshoot: 1.02 s of 1 s still gives 1.
        _chargeAmount = Clamp01(elapsed / _chargeDuration);
    }
}

void DroticAdapter::EndAttack() {
    StopPressFeedback();
    _charge.Stop();
    // Clearing the flag as it is read makes a second end without a new start throw nothing.
    const bool wasCharging = std::exchange(_isMobileCharging, false);
    if (startUseClip && _playerAnimatorService) _playerAnimatorService->StopItemUsingAnimation();
    // The end that comes as the dart leaves the hand some other way throws nothing.
    if (!wasCharging || !drotic || !drotic->CanThrow()) return;
    // Aimed before the drop, from where the dart is held.
    const Vec3 direction = ThrowDirection();
    _handsGrabber->Drop();
    if (const Ref<RigidBody> body = drotic->RigidBody()) {
        // With the default forces, half a charge gives 2 along the aim and 0.5 up the view.
        body->AddForce(
            direction * _chargeAmount * throwForce.x + _playerCamera->Owner().Up() * _chargeAmount * throwForce.y,
            ForceMode::Impulse);
    }
    _chargeAmount = 0;
}

Vec3 DroticAdapter::ThrowDirection() const {
    const Ray ray = _playerCamera->ScreenCenterToRay();
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, _aimRange, {_aimMask, Triggers::Ignore})) {
        // Aimed from the dart, not the camera, so that its path leads to the point in mid-view
        // despite the hand's offset.
        const Vec3 to = hit->point - drotic->Owner().Position();
        return Length(to) < 1e-5f ? Vec3() : Normalized(to);
    }
    // With nothing in range, the dart flies parallel to the view.
    return ray.direction;
}

}  // namespace fernwick
