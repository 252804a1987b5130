#pragma once

#include "engine/scene/services/Service.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
struct CameraNoise;
}

namespace fernwick {

class PlayerCamera;

/// Eases a lasting shake of the player's view in and out.
class CameraShakeService final : public Service {
public:
    static constexpr float RampInDuration = 0.2f;
    static constexpr float RampOutDuration = 0.35f;

    /// Both are gains on the noise of the player's virtual camera. It shakes until `EndShake`.
    void BeginShake(float amplitude, float frequency);
    void EndShake() { RampTo(0.0f, RampOutDuration); }

private:
    void Inject(Container& services) override;
    void Dispose() override { _amplitudeTween.Kill(); }
    void RampTo(float amplitude, float duration);
    CameraNoise& Noise() const;

    Ref<PlayerCamera> _playerCamera;
    Tween _amplitudeTween;
};

}  // namespace fernwick
