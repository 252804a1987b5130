/*
 * Adds the two properties of this view that need more than a direct read and write: an alpha mode
 * that keeps three keywords in step, and an emission intensity with a default and a range.
 */
#include "game/visuals/toon/QvToonMaterialCompatibility.h"

#include "engine/assets/Assets.h"

namespace fernwick {

namespace {

constexpr float BrightestEmission = 5;

void WriteAlphaMode(Material& material, BaseMapAlphaMode mode) {
    // Leaves before the keywords, so that a material without the mode gets none of them.
    if (!material.HasProperty(IdOf<"_BaseMapAlphaMode">())) return;
    WriteProperty<BaseMapAlphaMode, "_BaseMapAlphaMode">(material, mode);
    // Each keyword is set from its own comparison, so at most one stays on and a mode that matches
    // none clears all three.
    material.SetKeyword("QV_ALPHA_TRANSPARENCY", mode == BaseMapAlphaMode::Transparency);
    material.SetKeyword("QV_ALPHA_EMISSIONMASK", mode == BaseMapAlphaMode::EmissionMask);
    material.SetKeyword("QV_ALPHA_AO", mode == BaseMapAlphaMode::AO);
}

}  // namespace

QvToonMaterialCompatibility QvToonMaterialCompatibility::FromData(const Data& material) {
    return QvToonMaterialCompatibility(material.As<Asset<Material>>());
}

ToonProperty<BaseMapAlphaMode> QvToonMaterialCompatibility::BaseMapAlphaMode() const {
    return {Target(), ReadProperty<fernwick::BaseMapAlphaMode, "_BaseMapAlphaMode">, WriteAlphaMode};
}

ToonProperty<float> QvToonMaterialCompatibility::EmissionMapIntensity() const {
    const auto read = [](const Material& material) {
        const PropertyId id = IdOf<"_EmissionMapIntensity">();
        return material.HasProperty(id) ? material.GetFloat(id) : 1;
    };
    const auto write = [](Material& material, float intensity) {
        // Clamped on writing only: 7 is stored as 5 and -1 as 0, while a larger number already in
        // the material is read as it is.
        WriteIfPresent<float, "_EmissionMapIntensity">(material, Clamp(intensity, 0, BrightestEmission));
    };
    return {Target(), read, write};
}

}  // namespace fernwick
