#pragma once

#include "engine/render/texture/Texture.h"
#include "game/visuals/toon/ToonEnums.h"
#include "game/visuals/toon/ToonProperty.h"

namespace fernwick {

/// What the two typed views of a toon material have in common. A view holds nothing but the material, which it shares,
/// so making one for a single access is fine. Nothing checks that the material has a toon shader.
class ToonFacade {
public:
    using Materials = std::span<const engine::Asset<engine::Material>>;

    static bool IsQvToonMaterial(const engine::Material& material);

    /// Sets the queue, depth writing and blending together. Transparent without a transparency mode blends by alpha.
    static void SetRenderingMode(QvRenderingMode mode, fernwick::TransparencyMode transparency, Materials materials);
    static void SetTransparencyMode(fernwick::TransparencyMode mode, Materials materials);
    static void SetBlending(BlendFactor source, BlendFactor destination, BlendFactor alphaSource,
                            BlendFactor alphaDestination, Materials materials);
    static void SetZWrite(bool enable, Materials materials);
    static void SetRenderQueue(int queue, Materials materials);
    static void IterateMaterials(const std::function<void(engine::Material&)>& action, Materials materials);

    const engine::Asset<engine::Material>& SourceMaterial() const { return _target; }

    void SetRenderingMode(QvRenderingMode mode) const;
    void SetTransparencyMode(fernwick::TransparencyMode mode) const;
    void SetMainTextureOffset(float x, int y) const;

protected:
    using Tint = engine::Color;
    using Map = engine::Asset<engine::Texture>;

    ToonFacade() = default;
    explicit ToonFacade(engine::Asset<engine::Material> material) : _target(std::move(material)) {}

    /// Throws if there is none.
    engine::Material& Target() const;
    static Map Checked(Map texture, engine::TextureKind kind);

    template <class T, ShaderName Name>
    ToonProperty<T> Plain() const {
        return {Target(), ReadProperty<T, Name>, WriteProperty<T, Name>};
    }

    /// Writing does nothing to a material that lacks the property.
    template <class T, ShaderName Name>
    ToonProperty<T> Guarded() const {
        return {Target(), ReadProperty<T, Name>, WriteIfPresent<T, Name>};
    }

    /// A guarded texture. Reading one of another kind is a mistake in the content, and throws.
    template <ShaderName Name, engine::TextureKind Kind>
    ToonProperty<Map> OfKind() const {
        return {Target(),
                [](const engine::Material& material) { return Checked(ReadProperty<Map, Name>(material), Kind); },
                WriteIfPresent<Map, Name>};
    }

    /// A number that says whether a feature is on, and the keyword that compiles it in.
    template <ShaderName Name, ShaderName Keyword>
    ToonProperty<bool> Toggle() const {
        return {Target(), ReadProperty<bool, Name>, [](engine::Material& material, bool enabled) {
                    WriteProperty<bool, Name>(material, enabled);
                    material.SetKeyword(Keyword.text, enabled);
                }};
    }

    /// One of a vector's four numbers.
    template <ShaderName Name, int Index>
    ToonProperty<float> Lane() const {
        return {Target(), [](const engine::Material& material) { return material.GetVector(IdOf<Name>())[Index]; },
                [](engine::Material& material, float value) {
                    engine::Vec4 vector = material.GetVector(IdOf<Name>());
                    vector[Index] = value;
                    material.SetVector(IdOf<Name>(), vector);
                }};
    }

    /// A stencil setting, with the twin that keeps it while the stencil is off.
    template <class T, ShaderName Name, ShaderName Twin>
    ToonProperty<T> Twinned() const {
        return {Target(), ReadProperty<T, Name>, [](engine::Material& material, T value) {
                    WriteProperty<T, Name>(material, value);
                    WriteProperty<T, Twin>(material, value);
                }};
    }

public:
    auto Color() const { return Plain<Tint, "_BaseColor">(); }
    auto BaseMap() const { return Guarded<Map, "_BaseMap">(); }
    auto MainTextureWeight() const { return Guarded<float, "_MainTextureWeight">(); }
    auto LightInfluence() const { return Plain<float, "_LightInfluence">(); }
    auto ShadowIntensity() const { return Plain<float, "_ShadowIntensity">(); }
    auto SpecularColor() const { return Plain<Tint, "_SpecularColor">(); }
    auto FadeColor() const { return Plain<Tint, "_FadeColor">(); }

    auto EnableNormalMap() const { return Toggle<"_NormalMapToggle", "QV_USE_NORMALMAP">(); }
    auto NormalMap() const { return Guarded<Map, "_BumpMap">(); }
    auto NormalMapWeight() const { return Plain<float, "_NormalTextureWeight">(); }
    auto EnableLightRamp() const { return Toggle<"_UseLightRamp", "QV_USE_LIGHT_RAMP">(); }
    auto LightRampTexture() const { return Plain<Map, "_LightRampTex">(); }
    auto EnableReflections() const { return Toggle<"_UseReflections", "QV_USE_REFLECTIONS">(); }
    auto EnableCustomLightMap() const { return Toggle<"_UseCustomLightMap", "QV_USE_CUSTOM_LIGHTMAP">(); }

    auto EnableFresnel() const { return Toggle<"_UseFresnel", "QV_USE_FRESNEL">(); }
    auto FresnelColor() const { return Plain<Tint, "_FresnelColor">(); }
    auto FresnelOpacity() const { return Plain<float, "_FresnelOpacity">(); }
    auto FresnelRange() const { return Plain<float, "_FresnelRange">(); }
    auto FresnelHardness() const { return Plain<float, "_FresnelHardness">(); }

    auto EnableSubsurfaceScattering() const {
        return Toggle<"_UseSubsurfaceScattering", "QV_USE_SUBSURFACE_SCATTERING">();
    }
    auto SubsurfaceColor() const { return Plain<Tint, "_SubsurfaceColor">(); }
    auto SubsurfaceRadius() const { return Plain<float, "_SubsurfaceRadius">(); }

    auto EnableDissolve() const { return Toggle<"_UseDissolve", "QV_USE_DISSOLVE">(); }
    auto DissolveMap() const { return Plain<Map, "_DissolveMap">(); }
    auto DissolveAmount() const { return Plain<float, "_DissolveAmount">(); }
    auto DissolveThreshold() const { return Plain<float, "_DissolveThreshold">(); }
    ToonProperty<float> DissolveScale() const;
    auto EnableAlphaClipping() const { return Toggle<"_AlphaTestToggle", "_ALPHATEST_ON">(); }
    auto AlphaCutoff() const { return Plain<float, "_Cutoff">(); }

    /// These two only record a mode; `SetRenderingMode` and `SetTransparencyMode` apply one.
    auto RenderingMode() const { return Plain<QvRenderingMode, "_RenderingMode">(); }
    auto TransparencyMode() const { return Plain<fernwick::TransparencyMode, "_TransparencyMode">(); }
    auto RenderFace() const { return Plain<QvCullMode, "_Cull">(); }
    auto ZTest() const { return Plain<engine::CompareFunction, "_ZTest">(); }
    ToonProperty<bool> ZWrite() const;
    ToonProperty<int> RenderOrder() const;

    ToonProperty<bool> UseStencil() const;
    auto StencilReference() const { return Twinned<float, "_StencilRef", "_StencilRef_back">(); }
    auto StencilCompareOp() const { return Twinned<engine::CompareFunction, "_StencilComp", "_StencilComp_back">(); }
    auto StencilPassOp() const { return Twinned<engine::StencilOp, "_StencilPass", "_StencilPass_back">(); }

private:
    engine::Asset<engine::Material> _target;
};

}  // namespace fernwick
