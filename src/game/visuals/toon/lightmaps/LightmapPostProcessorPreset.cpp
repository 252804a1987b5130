/*
 * Tells the engine's schema which fields a grading curve and a lightmap preset have, tying each
 * string name to a member pointer. The curve's description covers the type that the preset's last
 * eight fields share. The strings are independent of the C++ names, so renaming a member leaves
 * its field name as it was, while editing a string changes it.
 */
#include "game/visuals/toon/lightmaps/LightmapPostProcessorPreset.h"

#include "engine/assets/Schema.h"

namespace fernwick {

void TextureCurve::Describe(Schema<TextureCurve>& schema) {
    // `zeroValue` has to go with the keys, because a curve from `Flat` has none and its level of
    // 0.5 is held there alone.
    schema.Field("curve", &TextureCurve::curve)
        .Field("zeroValue", &TextureCurve::zeroValue)
        .Field("loop", &TextureCurve::loop);
}

void LightmapPostProcessorPreset::Describe(Schema<LightmapPostProcessorPreset>& schema) {
    using Preset = LightmapPostProcessorPreset;
    // A new member stays unknown to the schema until it gets a line here. The `use` switches are
    // fields of their own, so a setting that is switched off still keeps its value.
    schema.Field("name", &Preset::name)
        .Field("lift", &Preset::lift)
        .Field("gamma", &Preset::gamma)
        .Field("gain", &Preset::gain)
        .Field("useLift", &Preset::useLift)
        .Field("useGamma", &Preset::useGamma)
        .Field("useGain", &Preset::useGain)
        .Field("tonemappingMode", &Preset::tonemappingMode)
        .Field("tonemappingInfluence", &Preset::tonemappingInfluence)
        .Field("diffuseInfluence", &Preset::diffuseInfluence)
        .Field("shadows", &Preset::shadows)
        .Field("midtones", &Preset::midtones)
        .Field("highlights", &Preset::highlights)
        .Field("shadowsStart", &Preset::shadowsStart)
        .Field("shadowsEnd", &Preset::shadowsEnd)
        .Field("highlightsStart", &Preset::highlightsStart)
        .Field("highlightsEnd", &Preset::highlightsEnd)
        .Field("useShadows", &Preset::useShadows)
        .Field("useMidtones", &Preset::useMidtones)
        .Field("useHighlights", &Preset::useHighlights)
        .Field("useShadowsStart", &Preset::useShadowsStart)
        .Field("useShadowsEnd", &Preset::useShadowsEnd)
        .Field("useHighlightsStart", &Preset::useHighlightsStart)
        .Field("useHighlightsEnd", &Preset::useHighlightsEnd)
        .Field("master", &Preset::master)
        .Field("red", &Preset::red)
        .Field("green", &Preset::green)
        .Field("blue", &Preset::blue)
        .Field("hueVsHue", &Preset::hueVsHue)
        .Field("hueVsSat", &Preset::hueVsSat)
        .Field("satVsSat", &Preset::satVsSat)
        .Field("lumVsSat", &Preset::lumVsSat);
}

}  // namespace fernwick
