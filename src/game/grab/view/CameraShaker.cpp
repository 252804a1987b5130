#include "game/grab/view/CameraShaker.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void CameraShaker::Describe(Schema<CameraShaker>& schema) {
    schema.Required("head", &CameraShaker::_head)
        .Field("shakeDuration", &CameraShaker::_shakeDuration)
        .Field("shakeStrength", &CameraShaker::_shakeStrength)
        .Method("Shake", &CameraShaker::Shake);
}

void CameraShaker::Shake() {
    Tweens::NewSequence(this)
        .Append(Tweens::ShakePosition(*_head, Vec3(_shakeStrength), _shakeDuration))
        .Append(Tweens::LocalMove(*_head, Vector::Zero, _shakeDuration));
}

}  // namespace fernwick
