/*
 * Places the cue from the ball, the aim and a distance between them. Aiming and the stroke both go
 * through ApplyAt, and the stroke starts at the distance UpdateAim gives for the same charge, so
 * the cue doesn't jump.
 */
#include "game/minigames/billiards/aim/BilliardCueVisual.h"

namespace fernwick {

void BilliardCueVisual::Describe(Schema<BilliardCueVisual>& schema) {
    using Self = BilliardCueVisual;
    schema.Required("tip", &Self::_tip)
        .Field("tipGap", &Self::_tipGap)
        .Field("pullBackDistance", &Self::_pullBackDistance)
        .Field("lungeOvershoot", &Self::_lungeOvershoot)
        .Field("lungeDuration", &Self::_lungeDuration)
        .Field("positionOffset", &Self::_positionOffset)
        .Field("rotationOffset", &Self::_rotationOffset);
}

void BilliardCueVisual::ApplyAt(Vec3 ballPosition, Vec3 aimDirection, float distance) {
    const Vec3 tipLocal = _tip->LocalPosition();
    // A tip lying on the cue's origin gives no direction to normalise, so forward stands in.
    const Vec3 tipAxis = LengthSquared(tipLocal) > 1e-6f ? Normalized(tipLocal) : Vector::Forward;
    const Quat rotation =
        LookRotation(aimDirection, Vector::Up) * FromToRotation(tipAxis, Vector::Forward) * Euler(_rotationOffset);
    Owner().SetRotation(rotation);
    // Taking off the turned tip offset puts the tip, not the cue's origin, at the distance.
    Owner().SetPosition(ballPosition - aimDirection * distance - rotation * tipLocal + rotation * _positionOffset);
}

void BilliardCueVisual::UpdateAim(Vec3 ballPosition, Vec3 aimDirection, float chargeNormalized) {
    // By default, half charge gives 0.05 + 0.5 * 0.35 = 0.225 metres.
    ApplyAt(ballPosition, aimDirection, _tipGap + chargeNormalized * _pullBackDistance);
}

Routine BilliardCueVisual::PlayShotAnimation(Vec3 ballPosition, Vec3 aimDirection, float chargeNormalized) {
    IsAnimating = true;
    const float start = _tipGap + chargeNormalized * _pullBackDistance;
    // Negative, so the tip ends beyond the ball's centre.
    const float end = -_lungeOvershoot;
    for (float elapsed = 0; elapsed < _lungeDuration; elapsed += Time::DeltaTime()) {
        ApplyAt(ballPosition, aimDirection, start + (end - start) * Clamp01(elapsed / _lungeDuration));
        co_await NextFrame();
    }
    // The loop stops short of the exact end, and with a duration of 0 it doesn't run at all.
    ApplyAt(ballPosition, aimDirection, end);
    IsAnimating = false;
    Hide();
}

}  // namespace fernwick
