#include "game/grab/view/CameraShaker.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void CameraShaker::Describe(Schema<CameraShaker>& schema) {
    schema.Required("head", &CameraShaker::_head)
        .Field("shakeDuration", &CameraShaker::_shakeDuration)
        .Field("shakeStrength", &CameraShaker::_shakeStrength)
        .Method("Shake", static_cast<void (CameraShaker::*)()>(&CameraShaker::Shake));
}

void CameraShaker::Shake(float strength, float duration) {
    Tweens::NewSequence(this)
        .Append(Tweens::ShakePosition(*_head, Vec3(strength), duration))
        .Append(Tweens::LocalMove(*_head, Vector::Zero, duration));
}

void CameraShaker::Kick(Vec3 degrees, float duration) {
    _kick.Kill();
    _head->SetLocalRotation(IdentityRotation);
    _kick = Tweens::PunchRotation(*_head, degrees, duration, 2, 0.3f);
}

}  // namespace fernwick
