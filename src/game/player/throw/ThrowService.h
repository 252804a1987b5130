#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/services/Service.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class HandsGrabber;
class PlayerAnimatorService;
class PlayerCamera;
struct ThrowConfig;

/// Swings the arm and lets the held item fly towards the crosshair.
class ThrowService final : public Service {
public:
    Event<> OnThrowStarted;

    /// The item leaves after `delay` real seconds. `force` is in metres a second, forward and up, whatever it weighs.
    /// Does nothing with an empty hand, or during another throw.
    void TryThrow(float delay, Vec2 force, const Asset<AnimationClip>& animationOverride = nullptr);

private:
    void Inject(Container& services) override;
    void Dispose() override { _throwDelay.Kill(); }
    void Throw(Vec2 force);
    Vec3 AimFrom(Vec3 position) const;

    Ref<HandsGrabber> _handsGrabber;
    Ref<PlayerCamera> _playerCamera;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    Asset<ThrowConfig> _config;

    Tween _throwDelay;
};

}  // namespace fernwick
