/*
 * Maps typed accessors to the property names and keywords of the toon shader. The view keeps no
 * values of its own: an accessor builds a property around the material that the base class holds.
 * `Plain` names one property, `Toggle` a property and the keyword that belongs to it, and `Lane`
 * one component of a packed vector. The accessors declared without a body have their own read and
 * write functions. Names are matched as text, so a changed letter means a different property.
 */
#pragma once

#include "game/core/Game.h"
#include "game/visuals/toon/ToonFacade.h"

namespace fernwick {

/// The four colours of the light ramp, from dark to light, and where each begins, in 0..1.
struct QvLightRamp {
    // Colour and point of the same number belong together.
    Color rampColor1, rampColor2, rampColor3, rampColor4;
    float pointValue1 = 0, pointValue2 = 0, pointValue3 = 0, pointValue4 = 0;

    // Compares each colour and point exactly, without a tolerance.
    bool operator==(const QvLightRamp&) const = default;
};

/// A typed view of a material with the toon shader. content/shaders/toon.json has the defaults and the units.
class QvToonMaterial final : public ToonFacade {
public:
    /// In content it is written as its material is.
    static QvToonMaterial FromData(const Data& material);

    // Leaves the view without a material, for a member that is filled in later.
    QvToonMaterial() = default;
    explicit QvToonMaterial(Asset<Material> material) : ToonFacade(std::move(material)) {}

    /// A view of a copy of the material.
    QvToonMaterial Clone() const { return QvToonMaterial(Target().Clone()); }

    // Has no switch or keyword beside it, unlike the maps below.
    auto EmissiveColor() const { return Plain<Tint, "_EmissionColor">(); }
    auto EmissionMap() const { return Plain<Map, "_EmissionMap">(); }
    auto EnableESM() const { return Toggle<"_UseESMMap", "QV_USE_ESM">(); }
    auto ESMTexture() const { return Guarded<Map, "_EmissionSmoothnessMetallic">(); }
    auto EnableDetailMap() const { return Toggle<"_UseDetailNormal", "QV_USE_DETAIL_NORMAL">(); }
    /// Also sets the keyword of the mix mode that the material names.
    ToonProperty<bool> EnableOverlay() const;

    auto EnableColorFade() const { return Toggle<"_UseFade", "QV_USE_FADE">(); }
    // Lanes count from 0, so 3 is the fourth component, the alpha of the fade colour. The colour's
    // other three components have no accessor in this class.
    auto FadeAlpha() const { return Lane<"_FadeColor", 3>(); }
    auto EnableLODCrossFade() const { return Toggle<"_UseLODCrossfade", "QV_USE_CROSSFADE">(); }
    auto EnableTriplannarDissolve() const { return Toggle<"_UseDissolveTriplannar", "QV_USE_DISSOLVE_TRIPLANNAR">(); }

    // Read and written as a whole: to shift one point, get the ramp, change that field and set the
    // result.
    ToonProperty<QvLightRamp> LightRamp() const;
    // Independent of `LightRamp`: switching the texture on leaves the four colours and points in
    // the material.
    auto EnableTextureLightRamp() const { return Toggle<"_UseLightRampTexture", "QV_USE_LIGHT_RAMP_TEXTURE">(); }
    auto EnableLightMap() const { return Toggle<"_UseLightmap", "QV_USE_LIGHTMAP">(); }
    auto LightMapIntensity() const { return Plain<float, "_LightmapIntensity">(); }
    auto CustomLightmapTexture() const { return Guarded<Map, "_CustomLightMap">(); }
    // A number without a keyword, so it selects no shader variant.
    auto SubsurfaceUseMainLightColor() const { return Plain<bool, "_SubsurfaceUseMainLightColor">(); }
    // Rests on the same number that `QvToonMaterialCompatibility::FresnelAdd` exposes as a float.
    ToonProperty<bool> EnableFresnelAddBlend() const;

    /// White for a material that has none.
    ToonProperty<Tint> ShadowColor() const;
    auto EnableFadeShadows() const { return Toggle<"_UseFadeShadow", "QV_USE_SHADOW_FADE">(); }
    auto ShadowFadeDistance() const { return Plain<float, "_ShadowFadeDistance">(); }

    auto EnableSpecular() const { return Toggle<"_UseSpecular", "QV_USE_SPECULAR">(); }
    // The property names in this group differ from the method names: intensity is `_Glossiness`,
    // size is `_SpecularHardness` and smoothness is `_SpecularRoughness`. Go by the string when
    // matching a value to the shader.
    auto SpecularIntensity() const { return Plain<float, "_Glossiness">(); }
    auto SpecularSize() const { return Plain<float, "_SpecularHardness">(); }
    auto SpecularSmoothness() const { return Plain<float, "_SpecularRoughness">(); }

    auto EnableReflectionProbes() const { return Toggle<"_UseReflectionProbes", "QV_USE_REFLECTION_PROBES">(); }
    auto EnableReflectionCustomCubeMap() const { return Toggle<"_UseCustomCubeMap", "QV_USE_REFL_CUSTOM_CM">(); }
    // Asks for a cube texture by kind, where the other maps in this class do not name one.
    auto ReflectionsCustomCubeMap() const { return OfKind<"_CubeMap", TextureKind::Cube>(); }
    auto ReflectionsMetallic() const { return Plain<float, "_Metallic">(); }
    // The spelling of the property is part of its name. Changing it in this place alone would
    // address another property.
    auto ReflectionsSmoothness() const { return Plain<float, "_SpecualrIntensity">(); }
    auto ReflectionsRoughness() const { return Plain<float, "_ReflectionBlur">(); }
    auto ReflectionsMetallicColor() const { return Plain<Tint, "_ReflectionColor">(); }
    auto ReflectionsSmoothnessColor() const { return Plain<Tint, "_SmoothnessReflectionColor">(); }

    // The keyword is spelled differently from the property, and the same goes for the colour
    // below; both have to match the shader letter for letter.
    auto EnableHighGradient() const { return Toggle<"_UseHighGradient", "QV_USE_HIGHT_GRADIENT">(); }
    // Needs no keyword, so the blend can change without another shader variant.
    auto EnableHighGradientLerpBlend() const { return Plain<bool, "_UseHighGradientLerpBlend">(); }
    // The namespace is needed because the method has the enum's name and hides it inside the
    // class.
    auto HighGradientAxis() const { return Plain<fernwick::HighGradientAxis, "_Axis">(); }
    auto HighGradientColor() const { return Plain<Tint, "_HightGradientColor">(); }
    auto HighGradientTexture() const { return Plain<Map, "_HighGradientTex">(); }
    // Start, end, opacity and scale share one vector in lanes 0 to 3. Code that sets
    // `_HighGradientSettings` as a whole replaces all four.
    auto HighGradientStart() const { return Lane<"_HighGradientSettings", 0>(); }
    auto HighGradientEnd() const { return Lane<"_HighGradientSettings", 1>(); }
    auto HighGradientOpacity() const { return Lane<"_HighGradientSettings", 2>(); }
    auto HighGradientScale() const { return Lane<"_HighGradientSettings", 3>(); }

    // Goes through the same number as `EnableFog`, but takes the keyword along. After a change
    // through `EnableFog` the two can differ.
    auto EnableLocalFog() const { return Toggle<"_UseCameraDistanceGradient", "QV_USE_CAMERA_DISTANCE_GRADIENT">(); }
    /// The number behind `EnableLocalFog`, without its keyword.
    ToonProperty<bool> EnableFog() const;
    auto LocalFogColor() const { return Plain<Tint, "_CameraDistGradientColor">(); }
    // The fog uses lanes 0 to 2; the fourth component has no accessor.
    auto LocalFogStart() const { return Lane<"_CameraDistSettings", 0>(); }
    auto LocalFogEnd() const { return Lane<"_CameraDistSettings", 1>(); }
    auto LocalFogScale() const { return Lane<"_CameraDistSettings", 2>(); }
    auto EnableTaveckGlobalFogUsage() const { return Toggle<"_UseTaveckGlobalFog", "QV_USE_TAVECK_GLOBAL_FOG">(); }

    auto EnableAnimatedGloss() const { return Toggle<"_UseGloss", "QV_USE_ANIMATED_GLOSS">(); }
    auto GlossColor() const { return Plain<Tint, "_GlossColor">(); }
    auto GlossTexture() const { return Plain<Map, "_Gloss">(); }
    // Rotation, width and both ends of the progress are packed into one vector, in lanes 0 to 3.
    auto GlossRotation() const { return Lane<"_GlossPosition", 0>(); }
    auto GlossWidth() const { return Lane<"_GlossPosition", 1>(); }
    auto GlossProgressFrom() const { return Lane<"_GlossPosition", 2>(); }
    auto GlossProgressTo() const { return Lane<"_GlossPosition", 3>(); }
    // Time and delay are the first two components of a second vector, apart from the position.
    auto GlossTime() const { return Lane<"_GlossTime", 0>(); }
    auto GlossDelay() const { return Lane<"_GlossTime", 1>(); }
};

}  // namespace fernwick
