/*
 * Prepares one fixture and can aim its rays and paint its own renderers. Awake finishes the
 * settings with random draws, which StroboscopesLogic copies in its Start, so they must be made by
 * then. The swinging and flashing are worked out on that copy by StroboscopeUpdateJob, not here.
 */
#include "game/club/stroboscopes/Stroboscope.h"

#include "engine/base/Random.h"

namespace fernwick {
namespace {

using Self = Stroboscope;

const PropertyId StroboLineColorProperty("_BaseColor");
const PropertyId AlphaMultiplierProperty("_AlphaMultiplier");

void Paint(const Ref<Renderer>& renderer, bool lit, Color color) {
    // The shadow renderers are optional, so a missing one is skipped.
    if (!renderer) return;
    // A dark beam still gets its colour; the multiplier alone turns it off.
    renderer->Properties().SetFloat(AlphaMultiplierProperty, lit ? 1 : 0);
    renderer->Properties().SetColor(StroboLineColorProperty, color);
}

void Aim(SceneObject& origin, Vec3 target) {
    // The turn from the present forward to the target is in world space, so it multiplies the
    // rotation from the left.
    origin.SetRotation(FromToRotation(origin.Forward(), target - origin.Position()) * origin.Rotation());
}

}  // namespace

void StroboscopeSettings::Describe(Schema<StroboscopeSettings>& schema) {
    using Settings = StroboscopeSettings;
    // The flash duration is left out because Awake overwrites it.
    schema.Field("rotateSpeed", &Settings::rotateSpeed)
        .Field("rotateAngle", &Settings::rotateAngle)
        .Field("startRotateTime", &Settings::startRotateTime)
        .Field("sinTimeStrength", &Settings::sinTimeStrength)
        .Field("stroboLineGradientA", &Settings::stroboLineGradientA)
        .Field("stroboLineGradientB", &Settings::stroboLineGradientB)
        .Field("colorChangeSpeed", &Settings::colorChangeSpeed)
        .Field("alphaSwitch", &Settings::alphaSwitch)
        .Field("alphaShadow", &Settings::alphaShadow);
}

void Stroboscope::Describe(Schema<Stroboscope>& schema) {
    schema.Required("rotateCenter", &Self::_rotateCenter)
        .Required("stroboLineA", &Self::_stroboLineA)
        .Required("stroboLineB", &Self::_stroboLineB)
        .Field("stroboShadowA", &Self::_stroboShadowA)
        .Field("stroboShadowB", &Self::_stroboShadowB)
        .Required("raycastOriginA", &Self::_raycastOriginA)
        .Required("raycastOriginB", &Self::_raycastOriginB)
        .Field("startRandomRotate", &Self::_startRandomRotate)
        .Required("alphaSwitchDurationRandomize", &Self::_alphaSwitchDurationRandomize)
        .Field("settings", &Self::_settings);
}

void Stroboscope::Awake() {
    // The swing goes there and back in 2 units, so this range covers every phase: 0.5 is halfway
    // out and 1.5 halfway back.
    if (_startRandomRotate) _settings.startRotateTime = Random::Range(0.0f, 2.0f);
    _settings.alphaSwitchDuration = Random::Range(_alphaSwitchDurationRandomize);
    // The spots lie on the floor, and must not swing with the head.
    for (const Ref<Renderer>& shadow : {_stroboShadowA, _stroboShadowB}) {
        if (shadow) shadow->Owner().SetParent(nullptr);
    }
}

void Stroboscope::UpdatePropertyBlock(bool alphaSwitchState, Color colorA, Color colorB, Color shadowColorA,
                                      Color shadowColorB) {
    // Each spot shares its beam's state and B gets the opposite one, so one pair is lit at a time.
    Paint(_stroboLineA, alphaSwitchState, colorA);
    Paint(_stroboShadowA, alphaSwitchState, shadowColorA);
    Paint(_stroboLineB, !alphaSwitchState, colorB);
    Paint(_stroboShadowB, !alphaSwitchState, shadowColorB);
}

void Stroboscope::CalculateOrigins(Vec3 targetA, Vec3 targetB) {
    Aim(*_raycastOriginA, targetA);
    Aim(*_raycastOriginB, targetB);
}

}  // namespace fernwick
