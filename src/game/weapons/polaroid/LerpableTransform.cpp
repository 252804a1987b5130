/*
 * Blends a transform between two reference poses, at once or through a routine that calls the
 * immediate form each frame. _value keeps the last blend asked for, which is where the next tween
 * starts.
 */
#include "game/weapons/polaroid/LerpableTransform.h"

namespace fernwick {
namespace {

// The routine works on the struct by reference, so the struct must outlive it.
Routine Tween(LerpableTransform& lerp, float to, float duration) {
    const float from = lerp._value;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::DeltaTime();
        // From 0.2 to 1 over 2 seconds, half a second in gives 0.2 + 0.8 * 0.25 = 0.4.
        lerp.UpdateLerp(from + (to - from) * Clamp01(elapsed / duration));
        co_await NextFrame();
    }
    lerp.UpdateLerp(to);
}

}  // namespace

void LerpableTransform::Describe(Schema<LerpableTransform>& schema) {
    using Self = LerpableTransform;
    schema.Field("transform", &Self::_transform).Field("from", &Self::_from).Field("to", &Self::_to);
}

void LerpableTransform::UpdateLerp(float value) {
    _value = value;
    if (!_transform || !_from || !_to) return;
    const float t = Clamp01(value);
    const Vec3 position = _from->LocalPosition() + (_to->LocalPosition() - _from->LocalPosition()) * t;
    _transform->SetLocalPose({position, Slerp(_from->LocalRotation(), _to->LocalRotation(), value)});
}

RoutineHandle LerpableTransform::UpdateLerp(float to, float duration, RoutineHost& host) {
    if (duration <= 0) {
        UpdateLerp(to);
        return {};
    }
    return host.StartRoutine(Tween(*this, to, duration));
}

}  // namespace fernwick
