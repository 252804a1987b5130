#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/visuals/toon/QvToonMaterial.h"

/// Tweens that carry a group of a toon material's properties from what they are at the call towards another's. They
/// never overshoot, and die with the material that they write to.
namespace fernwick::QvToonMaterialTweens {

/// These follow the target if it changes on the way.
engine::Tween DOBlendGloss(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendSS(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendFade(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendLocalFog(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendGradient(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendFresnel(const QvToonMaterial& from, const QvToonMaterial& to, float duration);

/// These read the target once.
engine::Tween DOBlendColor(const QvToonMaterial& from, engine::Color to, float duration);
engine::Tween DOBlendColor(const QvToonMaterial& from, const QvToonMaterial& to, float duration);
engine::Tween DOBlendEmissionColor(const QvToonMaterial& from, engine::Color to, float duration);
engine::Tween DOBlendLightRamp(const QvToonMaterial& from, const QvToonMaterial& to, float duration);

/// These write nothing themselves.
engine::Tween DOBlendSingleParameter(const QvToonMaterial& material, engine::Color from, engine::Color to,
                                     float duration, std::function<void(engine::Color)> onSet);
engine::Tween DOBlendSingleParameter(const QvToonMaterial& material, float from, float to, float duration,
                                     std::function<void(float)> onSet);

}  // namespace fernwick::QvToonMaterialTweens
