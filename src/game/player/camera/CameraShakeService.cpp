/*
 * Shakes the view through the noise gains of the player's virtual camera: the frequency changes at
 * once, while the amplitude is eased by a single tween.
 */
#include "game/player/camera/CameraShakeService.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Tweens.h"
#include "game/player/camera/PlayerCamera.h"

namespace fernwick {

void CameraShakeService::BeginShake(float amplitude, float frequency) {
    Noise().frequencyGain = frequency;
    RampTo(amplitude, RampInDuration);
}

void CameraShakeService::Inject(Container& services) { services.Fill(_playerCamera); }

void CameraShakeService::RampTo(float amplitude, float duration) {
    // Two live tweens would both write the gain. The new one starts from the current gain, so an
    // interrupted ramp does not jump.
    _amplitudeTween.Kill();
    _amplitudeTween = Tweens::Value(this, Noise().amplitudeGain, amplitude, duration,
                                    [this](float gain) { Noise().amplitudeGain = gain; });
}

CameraNoise& CameraShakeService::Noise() const { return _playerCamera->PlayerVcam().Noise(); }

}  // namespace fernwick
