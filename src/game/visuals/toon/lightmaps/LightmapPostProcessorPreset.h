/*
 * Holds the grading settings as plain data, with defaults for every value and a switch beside many
 * of them. The two curve factories supply the starting curves, and the `Describe` functions list
 * the fields for the schema.
 */
#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/base/Curve.h"
#include "game/core/Game.h"

namespace fernwick {

// Numbered from 0 in this order, so a mode inserted in the middle shifts those after it.
enum class TonemappingMode { None, ACES, Filmic, Agx, Reinhard, GT, Neutral };

/// A grading curve over 0..1.
struct TextureCurve {
    static void Describe(Schema<TextureCurve>& schema);
    static TextureCurve Identity() { return {Curve::Linear(0, 0, 1, 1), 0, false}; }
    // Without keys, `zeroValue` applies, so the curve stands at 0.5 throughout.
    static TextureCurve Flat(bool loop) { return {{}, 0.5f, loop}; }

    Curve curve;
    float zeroValue = 0;  ///< The value while it has no keys.
    bool loop = false;
};

/// How a level-building tool is to grade baked lightmaps. The game only keeps the record.
struct LightmapPostProcessorPreset {
    static constexpr Vec4 Neutral{1, 1, 1, 0};

    static void Describe(Schema<LightmapPostProcessorPreset>& schema);

    std::string name;

    Vec4 lift = Neutral, gamma = Neutral, gain = Neutral;
    bool useLift = true, useGamma = true, useGain = true;

    TonemappingMode tonemappingMode = TonemappingMode::None;
    float tonemappingInfluence = 1;
    float diffuseInfluence = 1;

    Vec4 shadows = Neutral, midtones = Neutral, highlights = Neutral;
    // By default 0.3 to 0.55 lies outside both the shadow and the highlight range.
    float shadowsStart = 0, shadowsEnd = 0.3f, highlightsStart = 0.55f, highlightsEnd = 1;
    bool useShadows = true, useMidtones = true, useHighlights = true;
    bool useShadowsStart = true, useShadowsEnd = true, useHighlightsStart = true, useHighlightsEnd = true;

    TextureCurve master = TextureCurve::Identity();
    // Copies of `master`, which must be declared first because members are initialised in order.
    // Later changes to it don't reach them.
    TextureCurve red = master, green = master, blue = master;
    // These two loop because hue is a circle, where 1 meets 0.
    TextureCurve hueVsHue = TextureCurve::Flat(true), hueVsSat = TextureCurve::Flat(true);
    TextureCurve satVsSat = TextureCurve::Flat(false), lumVsSat = TextureCurve::Flat(false);
};

}  // namespace fernwick
