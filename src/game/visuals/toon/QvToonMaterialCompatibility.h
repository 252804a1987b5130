/*
 * Maps a second set of typed accessors to material properties, in the same way as
 * `QvToonMaterial`. Both views can be laid over one material, and where their strings agree they
 * work on the same value. Equal method names are no sign of that: `SpecularIntensity` and
 * `EnableFog` lead to different properties in the two classes. Compare the strings before
 * replacing one view with the other. Switches written with `Toggle` carry a keyword; those written
 * with `Plain` are numbers alone.
 */
#pragma once

#include "game/core/Game.h"
#include "game/visuals/toon/ToonFacade.h"

namespace fernwick {

/// A typed view of a material by the property names of the later toon shaders, those of the actor skins. Our own
/// shaders act only on the properties and keywords that they have in common with `QvToonMaterial`, and on batched
/// probes.
class QvToonMaterialCompatibility final : public ToonFacade {
public:
    /// In content it is written as its material is.
    static QvToonMaterialCompatibility FromData(const Data& material);

    // An empty view, to be assigned before its accessors are used.
    QvToonMaterialCompatibility() = default;
    explicit QvToonMaterialCompatibility(Asset<Material> material) : ToonFacade(std::move(material)) {}

    /// A view of a copy of the material.
    QvToonMaterialCompatibility Clone() const { return QvToonMaterialCompatibility(Target().Clone()); }

    auto BaseColor() const { return Plain<Tint, "_BaseColor">(); }
    auto BaseMapArray() const { return Guarded<Map, "_BaseMapArray">(); }
    auto AdditionalBaseMap() const { return Guarded<Map, "_AdditionalBaseMap">(); }
    /// Also leaves on the one keyword that goes with the mode.
    ToonProperty<fernwick::BaseMapAlphaMode> BaseMapAlphaMode() const;
    // One switch for texture arrays as such; the base, normal and surface arrays have no switches
    // of their own.
    auto EnableTextureArrays() const { return Toggle<"_UseTextureArrays", "QV_USE_ARRAY">(); }

    auto EmissionColor() const { return Plain<Tint, "_EmissionColor">(); }
    // Asks for a flat texture, while `QvToonMaterial` reaches the same property without naming a
    // kind.
    auto EmissionMap() const { return OfKind<"_EmissionMap", TextureKind::Flat>(); }
    /// 0 to 5; it reads as 1 on a material that lacks it.
    ToonProperty<float> EmissionMapIntensity() const;

    auto NormalMapArray() const { return Guarded<Map, "_NormalMapArray">(); }
    auto AdditionalNormalMap() const { return Guarded<Map, "_AdditionalNormalMap">(); }
    auto DetailBumpMap() const { return Guarded<Map, "_DetailBumpMap">(); }
    // The number alone. `QvToonMaterial::EnableDetailMap` uses the same property and also names
    // the keyword `QV_USE_DETAIL_NORMAL`.
    auto EnableDetailNormal() const { return Plain<bool, "_UseDetailNormal">(); }
    auto DetailNormalScale() const { return Plain<float, "_DetailNormalScale">(); }
    // Names only the overlay's own keyword. The keywords of the mix mode are chosen in
    // `QvToonMaterial::EnableOverlay`, which shares this property.
    auto EnableOverlay() const { return Toggle<"_UseOverlay", "QV_USE_OVERLAY">(); }
    auto OverlayMap() const { return Guarded<Map, "_OverlayMap">(); }
    // A float that holds a mode's number. `QvToonMaterial::EnableOverlay` rounds it when the
    // overlay is switched on, so a mode set afterwards does not reach the mix keywords by itself.
    auto MixMode() const { return Plain<float, "_MixMode">(); }
    auto OverlayIntensity() const { return Plain<float, "_OverlayIntensity">(); }

    auto EnablePBRLighting() const { return Toggle<"_UsePBRLighting", "QV_USE_PBR">(); }
    // The keyword is not built from the property's name, so neither can be derived from the other.
    // The same is true of several switches below.
    auto EnableAdditionalLight() const { return Toggle<"_UseAdditionalLight", "QV_USE_AL_BRDF">(); }
    auto EnableEnvironmentLighting() const { return Toggle<"_EnableEnvironmentLighting", "QV_ENV_BRDF">(); }
    auto SurfaceMap() const { return Guarded<Map, "_SurfaceMap">(); }
    auto SurfaceMapArray() const { return Guarded<Map, "_SurfaceMapArray">(); }
    auto MetallicIntensity() const { return Plain<float, "_MetallicIntensity">(); }
    auto RoughnessIntensity() const { return Plain<float, "_RoughnessIntensity">(); }

    auto EnableMainLightSpecular() const { return Toggle<"_UseMainLightSpecular", "QV_USE_ML_BRDF">(); }
    auto EnableStylizedSpecular() const { return Toggle<"_UseStylizedSpecular", "QV_USE_TOON_SPECULAR">(); }
    // Not the value behind `QvToonMaterial::SpecularIntensity`, which is `_Glossiness`.
    auto SpecularIntensity() const { return Plain<float, "_SpecularIntensity">(); }
    auto ToonSpecularSmoothness() const { return Plain<float, "_ToonSpecularSmoothness">(); }
    auto ToonSpecularHardness() const { return Plain<float, "_ToonSpecularHardness">(); }
    // A strength. The same number read through `QvToonMaterial::EnableFresnelAddBlend` is a plain
    // yes or no: 0.3 gives true.
    auto FresnelAdd() const { return Plain<float, "_FresnelAdd">(); }

    auto EnableCustomReflectionProbe() const {
        return Toggle<"_UseCustomReflectionProbe", "QV_USE_CUSTOM_REFLPROBE">();
    }
    // Asks for a cube texture. The switch above is separate, so a probe can be assigned before it
    // is turned on.
    auto CustomReflectionProbe() const { return OfKind<"_CustomReflectionProbe", TextureKind::Cube>(); }
    auto CustomReflectionProbeHDR() const { return Plain<Vec4, "_CustomReflectionProbe_HDR">(); }
    auto CubemapRotation() const { return Plain<Vec4, "_CubemapRotation">(); }
    // Packs the two angles into x and y and sets z and w to 0, so anything kept in those two is
    // lost. It is const because it changes the material and not the view.
    void SetCubemapRotation(float horizontal, float vertical) const {
        CubemapRotation().Set({horizontal, vertical, 0, 0});
    }
    // Writes four zeros through the setter above; the probe and its switch stay as they are.
    void ResetCubemapRotation() const { SetCubemapRotation(0, 0); }

    // Has both the property and the keyword of `QvToonMaterial::EnableLightMap`, so the two views
    // share one switch.
    auto EnableLightmap() const { return Toggle<"_UseLightmap", "QV_USE_LIGHTMAP">(); }
    auto CustomLightMap() const { return Guarded<Map, "_CustomLightMap">(); }
    auto LightmapIntensity() const { return Plain<float, "_LightmapIntensity">(); }
    auto EnableLightProbes() const { return Toggle<"_UseLightProbes", "QV_USE_LIGHT_PROBES">(); }
    // Its property and keyword are its own, apart from those of `EnableLightProbes`: neither
    // switch names the other's.
    auto EnableBatchedProbes() const { return Toggle<"_UseBatchedProbes", "QV_USE_BATCHED_LIGHT_PROBES">(); }
    // Goes with `ProbesDirection`, which is a separate vector and has to be set for itself.
    auto EnableSingleDirection() const { return Toggle<"_UseSingleDirection", "QV_LP_SINGLE_DIRECTIONS">(); }
    auto ProbesDirection() const { return Plain<Vec4, "_ProbesDirection">(); }
    auto LightProbesInfluence() const { return Plain<float, "_LightProbesInfluence">(); }

    auto EnableAlternativeLightSource() const {
        return Toggle<"_UseAlternativeLightSource", "QV_USE_ALT_LIGHT_SOURCE">();
    }
    auto AlternativeLightColor() const { return Plain<Tint, "_AlternativeLightColor">(); }
    auto AlternativeLightDirection() const { return Plain<Vec4, "_AlternativeLightDirection">(); }
    // A different vector from `AlternativeLightDirection`. Nothing in this class works out one
    // from the other, so a caller that needs both must set both.
    auto AlternativeLightDirectionInternal() const { return Plain<Vec4, "_AlternativeLightDirectionInternal">(); }

    auto EnableVertexGradient() const { return Toggle<"_UseVertexGradient", "QV_USE_VERTEX_GRADIENT">(); }
    auto VertexGradientColor() const { return Plain<Tint, "_VertexGradientColor">(); }
    // A bare integer, where `QvToonMaterial::HighGradientAxis` has an enum and another property.
    auto GradientAxis() const { return Plain<int, "_GradientAxis">(); }
    // The lanes run start, end, multiplier, opacity. In the high gradient of `QvToonMaterial`
    // opacity is lane 2 and scale lane 3, so the two vectors cannot be copied into each other.
    auto GradientStart() const { return Lane<"_VertexGradientSettings", 0>(); }
    auto GradientEnd() const { return Lane<"_VertexGradientSettings", 1>(); }
    auto GradientMultiplier() const { return Lane<"_VertexGradientSettings", 2>(); }
    auto GradientOpacity() const { return Lane<"_VertexGradientSettings", 3>(); }
    // Reads like a switch but is a float without a keyword, so its type is a number and not a
    // bool.
    auto VGApplyGradientAfterLighting() const { return Plain<float, "_VGApplyGradientAfterLighting">(); }

    auto EnableVertexColor() const { return Toggle<"_UseVertexColor", "QV_USE_VERTEXCOLOR">(); }
    auto VertexColorIntensity() const { return Plain<float, "_VertexColorIntensity">(); }
    auto EnableVertexPainting() const { return Toggle<"_UseVertexPainting", "QV_USE_VERTEX_PAINT">(); }
    // Diffuse, normal and ESM each have their own float, not lanes of one vector, and can be set
    // one by one.
    auto VPDiffuse() const { return Plain<float, "_VPDiffuse">(); }
    auto VPNormal() const { return Plain<float, "_VPNormal">(); }
    auto VPESM() const { return Plain<float, "_VPESM">(); }

    // Works on `_UseFog`. The method of this name in `QvToonMaterial` works on
    // `_UseCameraDistanceGradient`, so the two do not switch the same fog.
    auto EnableFog() const { return Toggle<"_UseFog", "QV_USE_FOG">(); }
    auto EnableTransparentFog() const { return Toggle<"_UseTransparentFog", "QV_USE_TRANSPARENT_FOG">(); }
    auto EnableWorldSpaceFog() const { return Toggle<"_UseWorldSpaceFog", "QV_USE_WORLD_FOG">(); }
    // Has a keyword of its own beside that of the world fog; turning it on does not turn on the
    // fog.
    auto EnableWorldFogAffectAlpha() const { return Toggle<"_WorldFogAffectAlpha", "QV_USE_WORLD_FOG_ALPHA">(); }
    auto WorldFogColor() const { return Plain<Tint, "_WorldFogColor">(); }
    // Four numbers handed over as one vector without names for the components, so a caller has to
    // write them together.
    auto WorldFogParams() const { return Plain<Vec4, "_WorldFogParams">(); }
    auto SkyboxMap() const { return Guarded<Map, "_SkyboxMap">(); }

    // The same property and keyword as `QvToonMaterial::EnableColorFade`; only the method's name
    // differs.
    auto EnableFade() const { return Toggle<"_UseFade", "QV_USE_FADE">(); }
    auto EnableDissolveTriplannar() const { return Toggle<"_UseDissolveTriplannar", "QV_USE_DISSOLVE_TRIPLANNAR">(); }
    auto EnableLODCrossfade() const { return Toggle<"_UseLODCrossfade", "QV_USE_CROSSFADE">(); }
    auto EnableSkinnySupport() const { return Toggle<"_EnableSkinnySupport", "QV_CAN_DRAW_BY_SKINNY">(); }
    auto EnableBatcherInstancingSupport() const {
        return Toggle<"_EnableBatcherInstancingSupport", "QV_CAN_USE_BATCHER_INSTANCING">();
    }
    // This and the depth pass are floats without keywords, although their names sound like
    // switches.
    auto AlphaToCoverage() const { return Plain<float, "_AlphaToCoverage">(); }
    auto EnableDepthPass() const { return Plain<float, "_EnableDepthPass">(); }
    // A number stored in the material. Setting it converts no other property.
    auto Version() const { return Plain<int, "_Version">(); }
};

}  // namespace fernwick
