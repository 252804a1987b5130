#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/visuals/toon/QvToonMaterial.h"

/// Tweens that carry a group of a toon material's properties from what they are at the call towards another's. They
/// never overshoot, and die with the material that they write to.
namespace fernwick::QvToonMaterialTweens {

/// These follow the target if it changes on the way.
Tween DOBlendGloss(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendSS(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendFade(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendLocalFog(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendGradient(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendFresnel(const QvToonMaterial& from, const QvToonMaterial& to, float duration);

/// These read the target once.
Tween DOBlendColor(const QvToonMaterial& from, Color to, float duration);
Tween DOBlendColor(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
Tween DOBlendEmissionColor(const QvToonMaterial& from, Color to, float duration);
Tween DOBlendLightRamp(const QvToonMaterial& from, const QvToonMaterial& to, float duration);

/// These write nothing themselves.
Tween DOBlendSingleParameter(const QvToonMaterial& material, Color from, Color to, float duration,
                             std::function<void(Color)> onSet);
Tween DOBlendSingleParameter(const QvToonMaterial& material, float from, float to, float duration,
                             std::function<void(float)> onSet);

}  // namespace fernwick::QvToonMaterialTweens
