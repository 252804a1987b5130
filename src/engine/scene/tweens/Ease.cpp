/*
 * Turns progress from 0 to 1 into eased progress. Only the in-curves are written out; `Eased`
 * derives the out and in-out forms by mirroring them.
 */
#include "engine/scene/tweens/Ease.h"

#include "engine/base/Math.h"

namespace engine {
namespace {

float Bounce(float t) {
    // Gravity is Span squared, so the first arc reaches 1 at t = 1 / Span. The later arcs dip to
    // 0.75, 0.9375 and 0.984375 and return to 1.
    constexpr float Gravity = 7.5625f;
    constexpr float Span = 2.75f;
    if (t < 1 / Span) return Gravity * t * t;
    if (t < 2 / Span) return Gravity * Square(t - 1.5f / Span) + 0.75f;
    if (t < 2.5f / Span) return Gravity * Square(t - 2.25f / Span) + 0.9375f;
    return Gravity * Square(t - 2.625f / Span) + 0.984375f;
}

float EasedIn(Ease family, float t) {
    constexpr float Overshoot = 1.70158f;
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return Square(t * t);
        case Ease::InQuint: return Square(t * t) * t;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * TwoPi / 3);
        case Ease::InBack: return t * t * ((Overshoot + 1) * t - Overshoot);
        default: return 1 - Bounce(1 - t);
    }
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are answered here because not every curve meets them: `InExpo` would give 2^-10 at
    // 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);

    // Each family is listed as in, out, in-out, and the last two are mirror images of the first.
    const int variant = (static_cast<int>(ease) - 1) % 3;
    // `OutQuad` is 5, which makes variant 1 and family 4, `InQuad`; at 0.5 it gives 1 - 0.25 =
    // 0.75.
    const auto family = static_cast<Ease>(static_cast<int>(ease) - variant);
    if (variant == 0) return EasedIn(family, t);
    if (variant == 1) return 1 - EasedIn(family, 1 - t);
    return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
}

}  // namespace engine
