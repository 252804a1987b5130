/*
 * Answers the OnShoot event of the Pistol on the same object with a casing effect and a short
 * tween of the slide, listening only while enabled.
 */
#include "game/weapons/guns/PistolShutter.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Tweens.h"
#include "game/weapons/guns/Pistol.h"

namespace fernwick {

namespace {
constexpr float SlideTime = 0.15f;  ///< Seconds, back and home.
}

void PistolShutter::Describe(Schema<PistolShutter>& schema) {
    schema.Field("shutter", &PistolShutter::_shutter)
        .Field("shutterFrom", &PistolShutter::_shutterFrom)
        .Field("shutterTo", &PistolShutter::_shutterTo)
        .Field("gilzaFx", &PistolShutter::_gilzaFx);
}

void PistolShutter::Awake() { _pistol = GetComponent<Pistol>(); }

void PistolShutter::OnEnable() {
    if (_pistol) ListenWhileEnabled(_pistol, &Pistol::OnShoot, &PistolShutter::OnShoot);
}

void PistolShutter::OnShoot() {
    // A shot during the last swing drops that tween, so two never write the slide's position at
    // once.
    _shootTweener.Kill();
    if (_gilzaFx) _gilzaFx->Play();
    if (!_shutter || !_shutterFrom || !_shutterTo) return;
    _shootTweener = Tweens::Custom(this, SlideTime, [this](float c) {
        _shootStep = c;
        // One half wave goes both ways: c = 0 gives 0, 0.5 gives 1, all the way back, and 1 gives
        // 0 again but for rounding, which the clamp keeps from going negative.
        const float t = Clamp01(std::sin(c * Pi));
        _shutter->SetLocalPosition(Lerp(_shutterFrom->LocalPosition(), _shutterTo->LocalPosition(), t));
    });
}

}  // namespace fernwick
