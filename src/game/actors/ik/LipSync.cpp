#include "game/actors/ik/LipSync.h"

namespace fernwick {

void LipSync::Describe(Schema<LipSync>& schema) {
    schema.Required("jaw", &LipSync::_jaw).Field("openAngle", &LipSync::_openAngle);
}

void LipSync::Say(PlayingSound sound, Curve jaw) {
    _sound = std::move(sound);
    _curve = std::move(jaw);
}

void LipSync::UpdateLipSync() {
    if (!_jaw) return;
    // When nothing has posed the jaw since the last frame, what is there is still this one's doing.
    const Quat current = _jaw->LocalRotation();
    const Quat posed = current == _written ? current * Inverse(_opening) : current;
    const float open = IsSpeaking() ? Clamp01(_curve.Evaluate(float(_sound->TimelinePositionMs()) / 1000)) : 0;
    if (!IsSpeaking()) _sound.reset();
    _opening = Euler(open * _openAngle, 0, 0);
    _jaw->SetLocalRotation(posed * _opening);
    _written = _jaw->LocalRotation();
}

}  // namespace fernwick
