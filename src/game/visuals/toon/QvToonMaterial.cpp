/*
 * Holds the toon properties that need their own way of reading or writing. Each accessor hands the
 * target material and a pair of functions to a `ToonProperty`, and the values themselves live in
 * the material. The overlay is the one with side effects, since its shader keywords have to follow
 * two numbers, the switch and the mix mode.
 */
#include "game/visuals/toon/QvToonMaterial.h"

#include "engine/assets/Assets.h"

namespace fernwick {

namespace {

// The index is the mode's number, so the order must stay as it is.
constexpr std::array MixKeywords{"_MIXMODE_LERP", "_MIXMODE_MULTIPLY", "_MIXMODE_OVERLAY"};

void WriteOverlay(Material& material, bool enabled) {
    WriteProperty<bool, "_UseOverlay">(material, enabled);
    material.SetKeyword("QV_USE_OVERLAY", enabled);
    // Switching on without a mix mode leaves the mix keywords as they were, while switching off
    // clears them in any case.
    if (enabled && !material.HasProperty(IdOf<"_MixMode">())) return;
    for (const char* keyword : MixKeywords) material.DisableKeyword(keyword);
    if (!enabled) return;
    // The mode is stored as a float, so it is rounded first: 1.6 selects entry 2. A number outside
    // the table, such as 3 or -1, falls back to entry 0 and cannot index past the end.
    const int mode = RoundToInt(material.GetFloat(IdOf<"_MixMode">()));
    material.EnableKeyword(MixKeywords[mode == 1 || mode == 2 ? mode : 0]);
}

// The four points come from one packed vector if the material has it, and otherwise from four
// separate floats. The colours have a property each in both cases.
QvLightRamp ReadLightRamp(const Material& material) {
    const Vec4 points =
        material.HasProperty(IdOf<"_ColorMapPoints">())
            ? material.GetVector(IdOf<"_ColorMapPoints">())
            : Vec4(material.GetFloat(IdOf<"_ColorMapPoint01">()), material.GetFloat(IdOf<"_ColorMapPoint02">()),
                   material.GetFloat(IdOf<"_ColorMapPoint03">()), material.GetFloat(IdOf<"_ColorMapPoint04">()));
    return {material.GetColor(IdOf<"_ColorMapColor01">()),
            material.GetColor(IdOf<"_ColorMapColor02">()),
            material.GetColor(IdOf<"_ColorMapColor03">()),
            material.GetColor(IdOf<"_ColorMapColor04">()),
            points.x,
            points.y,
            points.z,
            points.w};
}

void WriteLightRamp(Material& material, QvLightRamp ramp) {
    material.SetColor(IdOf<"_ColorMapColor01">(), ramp.rampColor1);
    material.SetColor(IdOf<"_ColorMapColor02">(), ramp.rampColor2);
    material.SetColor(IdOf<"_ColorMapColor03">(), ramp.rampColor3);
    material.SetColor(IdOf<"_ColorMapColor04">(), ramp.rampColor4);
    material.SetFloat(IdOf<"_ColorMapPoint01">(), ramp.pointValue1);
    material.SetFloat(IdOf<"_ColorMapPoint02">(), ramp.pointValue2);
    material.SetFloat(IdOf<"_ColorMapPoint03">(), ramp.pointValue3);
    material.SetFloat(IdOf<"_ColorMapPoint04">(), ramp.pointValue4);
}

}  // namespace

QvToonMaterial QvToonMaterial::FromData(const Data& material) { return QvToonMaterial(material.As<Asset<Material>>()); }

ToonProperty<bool> QvToonMaterial::EnableOverlay() const {
    // Reading needs only the switch; writing goes through `WriteOverlay` to keep the keywords in
    // step.
    return {Target(), ReadProperty<bool, "_UseOverlay">, WriteOverlay};
}

ToonProperty<QvLightRamp> QvToonMaterial::LightRamp() const { return {Target(), ReadLightRamp, WriteLightRamp}; }

ToonProperty<bool> QvToonMaterial::EnableFresnelAddBlend() const {
    // The number counts as on from anything above 0, so a strength of 0.3 reads as true.
    return {Target(), [](const Material& material) { return material.GetFloat(IdOf<"_FresnelAdd">()) > 0; },
            WriteProperty<bool, "_FresnelAdd">};
}

ToonProperty<Color> QvToonMaterial::ShadowColor() const {
    // The check comes first so that a material without the property gives white, and not whatever
    // a failed lookup would return.
    const auto read = [](const Material& material) {
        const PropertyId id = IdOf<"_ShadowColor">();
        return material.HasProperty(id) ? material.GetColor(id) : Tint::White;
    };
    return {Target(), read, WriteProperty<Tint, "_ShadowColor">};
}

ToonProperty<bool> QvToonMaterial::EnableFog() const {
    // Only exactly 1 reads as on, unlike the fresnel switch above: 0.5 is off.
    return {Target(),
            [](const Material& material) { return material.GetFloat(IdOf<"_UseCameraDistanceGradient">()) == 1; },
            WriteProperty<bool, "_UseCameraDistanceGradient">};
}

}  // namespace fernwick
