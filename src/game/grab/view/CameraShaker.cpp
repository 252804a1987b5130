#include "game/grab/view/CameraShaker.h"

#include "engine/scene/Tweens.h"
#include "engine/scene/tweens/Ease.h"

namespace fernwick {

namespace {
constexpr int KickSwingsASecond = 2;
constexpr float KickElasticity = 0.3f;  ///< Of the swing back, against the kick.

/// The view's tilt at a fraction of a kick: out to the kick, back past rest by less and less, and home, slowing into
/// each turn. Worked out as it goes, so that a shot's kick needs no memory.
Vec3 KickAt(Vec3 kick, float duration, float t) {
    const int swings = Max(static_cast<int>(KickSwingsASecond * duration), 2) - 1;
    const auto stop = [&](int i) {
        if (i <= 0 || i > swings) return Vector::Zero;
        const int swing = i - 1;
        const Vec3 size = swing % 2 == 0 ? kick : -kick * KickElasticity;
        return size * (1 - static_cast<float>(swing) / static_cast<float>(swings));
    };
    const float place = Clamp01(t) * static_cast<float>(swings + 1);
    const int index = Min(static_cast<int>(place), swings);
    return Lerp(stop(index), stop(index + 1), Eased(Ease::OutQuad, place - static_cast<float>(index)));
}
}  // namespace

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
    _kickDegrees = degrees;
    _kickDuration = duration;
    _kick = Tweens::Custom(this, duration, [this](float t) {
                _head->SetLocalRotation(Euler(KickAt(_kickDegrees, _kickDuration, t)));
            }).SetEase(Ease::Linear);
}

}  // namespace fernwick
