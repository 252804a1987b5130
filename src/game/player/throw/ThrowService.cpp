/*
 * Throws in two steps: TryThrow starts the animation and a delayed call, and Throw lets go of the
 * item and pushes it when the delay ends. The pending delay doubles as the lock against a second
 * throw, and Dispose kills it.
 */
#include "game/player/throw/ThrowService.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/records/RecordService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/throw/ThrowConfig.h"

namespace fernwick {

void ThrowService::Inject(Container& services) {
    services.Fill(_handsGrabber, _playerCamera, _playerAnimatorService);
    _config = services.Resolve<RecordService>()->GetRecord<ThrowConfig>();
}

void ThrowService::TryThrow(float delay, Vec2 force, const Asset<AnimationClip>& animationOverride) {
    if (!_handsGrabber->IsGrabbed() || _throwDelay) return;
    OnThrowStarted();
    _playerAnimatorService->PlayThrowAnimation(animationOverride);
    _throwDelay = Tweens::DelayedCall(this, delay, [this, force] { Throw(force); });
}

void ThrowService::Throw(Vec2 force) {
    // Asked again because the hand may have emptied during the swing, in which case nothing is
    // thrown.
    const Ref<Pickup> pickup = _handsGrabber->GrabbedPickup();
    const Ref<PhysicsBody> body = pickup ? pickup->RootBody() : nullptr;
    if (!body) return;

    // Aimed before the drop gives the item its colliders back, which would be in the way.
    const Vec3 direction = AimFrom(body->Owner().Position());
    _handsGrabber->Drop(HandType::Right, false, true);
    _handsGrabber->DrawBackFromScenery(*pickup, HandsGrabber::LetGo::Thrown);
    // VelocityChange leaves mass out. A force of (7, 2) adds 7 along the aim and 2 along the
    // camera's up, about 7.3 in all when the two are at right angles.
    body->AddForce(direction * force.x + _playerCamera->Owner().Up() * force.y, ForceMode::VelocityChange);
}

Vec3 ThrowService::AimFrom(Vec3 position) const {
    const std::optional<RaycastHit> hit =
        Physics::Raycast(_playerCamera->ScreenCenterToRay(), _config->LineOfSightDistance, _config->LineOfSightMask);
    // The ray starts at the camera but the item at the hand, so the direction is taken from the
    // item to the point hit.
    return hit ? Direction(position, hit->point) : _playerCamera->Owner().Forward();
}

}  // namespace fernwick
