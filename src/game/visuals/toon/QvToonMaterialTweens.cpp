/*
 * Builds tweens that write blended property values into the first material they are given. There
 * are two routes, and both end in `Tweens::Custom` with a callback that takes the progress t.
 * `Follow` handles a group of properties and reads the target anew at each step, while `Between`,
 * and `Towards` on top of it, work with two ends fixed at the call. The value for each step comes
 * from `Mix`, which settles how a blend ends.
 */
#include "game/visuals/toon/QvToonMaterialTweens.h"

#include "engine/scene/Tweens.h"

namespace fernwick::QvToonMaterialTweens {

using Toon = QvToonMaterial;

namespace {

// From t = 1 on this returns `to` itself, so the last step lands on the target without rounding,
// and an easing that runs past 1 is held there: from 2 to 4, a t of 1.2 gives 4.
template <class T>
T Mix(T from, T to, float t) {
    return t >= 1 ? to : Lerp(from, to, t);
}

// Overload resolution prefers this to the template for ramps. Each colour and point goes through
// the template in turn, so a ramp also ends exactly on its target.
QvLightRamp Mix(const QvLightRamp& from, const QvLightRamp& to, float t) {
    return {Mix(from.rampColor1, to.rampColor1, t),   Mix(from.rampColor2, to.rampColor2, t),
            Mix(from.rampColor3, to.rampColor3, t),   Mix(from.rampColor4, to.rampColor4, t),
            Mix(from.pointValue1, to.pointValue1, t), Mix(from.pointValue2, to.pointValue2, t),
            Mix(from.pointValue3, to.pointValue3, t), Mix(from.pointValue4, to.pointValue4, t)};
}

/// Takes the members of `QvToonMaterial` that give the properties.
template <class... Members>
Tween Follow(const Toon& from, const Toon& to, float duration, Members... members) {
    // Runs during the call, so `written` and `start` belong to that moment. The step keeps its own
    // copy of the `to` view, which shares the target material and lets it be read later. `written`
    // is only a raw pointer to the source material, so the tween has to be tied to that material.
    const auto stepOf = [&](auto member) {
        return [written = (from.*member)(), start = (from.*member)().Get(), to, member](float t) {
            written.Set(Mix(start, (to.*member)().Get(), t));
        };
    };
    // One step is made per member, and the fold runs them in argument order on each update.
    return Tweens::Custom(from.SourceMaterial().get(), duration,
                          [... steps = stepOf(members)](float t) { (steps(t), ...); });
}

// `set` must hold a function, since calling an empty `std::function` throws.
template <class T>
Tween Between(const Toon& material, T from, T to, float duration, std::function<void(T)> set) {
    return Tweens::Custom(material.SourceMaterial().get(), duration, [=](float t) { set(Mix(from, to, t)); });
}

template <class T>
Tween Towards(const Toon& material, ToonProperty<T> property, T to, float duration) {
    // `T` is spelled out because it can't be deduced from a lambda passed as a `std::function`.
    return Between<T>(material, property.Get(), to, duration, [property](T value) { property.Set(value); });
}

}  // namespace

Tween DOBlendGloss(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::GlossColor, &Toon::GlossDelay, &Toon::GlossRotation, &Toon::GlossTime,
                  &Toon::GlossWidth, &Toon::GlossProgressFrom, &Toon::GlossProgressTo);
}

Tween DOBlendSS(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::SubsurfaceColor, &Toon::SubsurfaceRadius);
}

Tween DOBlendFade(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::FadeColor);
}

Tween DOBlendLocalFog(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::LocalFogColor, &Toon::LocalFogScale, &Toon::LocalFogStart,
                  &Toon::LocalFogEnd);
}

Tween DOBlendGradient(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::HighGradientColor, &Toon::HighGradientStart, &Toon::HighGradientEnd,
                  &Toon::HighGradientOpacity, &Toon::HighGradientScale);
}

// Only the numbers move. `EnableFresnel` and its keyword stay as they are on `from`, so a blend
// from off to on needs the caller to set that too.
Tween DOBlendFresnel(const Toon& from, const Toon& to, float duration) {
    return Follow(from, to, duration, &Toon::FresnelColor, &Toon::FresnelOpacity, &Toon::FresnelRange,
                  &Toon::FresnelHardness);
}

Tween DOBlendColor(const Toon& from, Color to, float duration) { return Towards(from, from.Color(), to, duration); }

Tween DOBlendColor(const Toon& from, const Toon& to, float duration) {
    return DOBlendColor(from, to.Color().Get(), duration);
}

Tween DOBlendEmissionColor(const Toon& from, Color to, float duration) {
    return Towards(from, from.EmissiveColor(), to, duration);
}

Tween DOBlendLightRamp(const Toon& from, const Toon& to, float duration) {
    return Towards(from, from.LightRamp(), to.LightRamp().Get(), duration);
}

// `material` only gives the tween something to be tied to; the values go to `onSet`.
Tween DOBlendSingleParameter(const Toon& material, Color from, Color to, float duration,
                             std::function<void(Color)> onSet) {
    return Between(material, from, to, duration, std::move(onSet));
}

Tween DOBlendSingleParameter(const Toon& material, float from, float to, float duration,
                             std::function<void(float)> onSet) {
    return Between(material, from, to, duration, std::move(onSet));
}

}  // namespace fernwick::QvToonMaterialTweens
