#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture.h"
#include "game/core/Game.h"
#include "game/visuals/toon/lightmaps/LightmapPostProcessorPreset.h"

namespace fernwick {

enum class LightmapUsageType { Default, CustomOverride };

struct GeometryData {
    static void Describe(Schema<GeometryData>& schema);

    Asset<Mesh> mesh;
    std::vector<Asset<Material>> materials;
};

/// A baked lightmap and the geometry that uses it.
struct LightmapGeometryPair {
    static void Describe(Schema<LightmapGeometryPair>& schema);

    Asset<Texture> lightmap;
    float blurRadius = 0.1f;
    float paddingSize = 30;
    float postProcessingInfluence = 1;
    std::vector<GeometryData> associatedGeometry;
    Asset<Texture> associatedDiffuseTexture;
    Asset<Texture> processedLightmap;
    LightmapUsageType usageType = LightmapUsageType::Default;
    Vec4 lightmapScaleOffset;
};

/// A scene's lightmaps and how they are to be graded. The values throw while there is no preset.
class LightmapPostProcessorSceneData {
public:
    static void Describe(Schema<LightmapPostProcessorSceneData>& schema);

    /// Gives it a default preset if it has none.
    void Validate();
    /// True if it has pairs, and none of them lacks a lightmap, a mesh or a material.
    bool IsValid() const;

    /// These are neutral while their flag is off.
    Vec4 ShadowsValue() const { return Adjusted(Preset().shadows, Preset().useShadows); }
    Vec4 MidtonesValue() const { return Adjusted(Preset().midtones, Preset().useMidtones); }
    Vec4 HighlightsValue() const { return Adjusted(Preset().highlights, Preset().useHighlights); }
    Vec4 LiftValue() const { return Adjusted(Preset().lift, Preset().useLift); }
    Vec4 GammaValue() const { return Adjusted(Preset().gamma, Preset().useGamma); }
    Vec4 GainValue() const { return Adjusted(Preset().gain, Preset().useGain); }

    /// These are as stored, whatever their flags say.
    float ShadowsStartValue() const { return Preset().shadowsStart; }
    float ShadowsEndValue() const { return Preset().shadowsEnd; }
    float HighlightsStartValue() const { return Preset().highlightsStart; }
    float HighlightsEndValue() const { return Preset().highlightsEnd; }
    fernwick::TonemappingMode TonemappingMode() const { return Preset().tonemappingMode; }
    float TonemappingInfluence() const { return Preset().tonemappingInfluence; }
    float DiffuseInfluence() const { return Preset().diffuseInfluence; }
    const TextureCurve& Master() const { return Preset().master; }
    const TextureCurve& Red() const { return Preset().red; }
    const TextureCurve& Green() const { return Preset().green; }
    const TextureCurve& Blue() const { return Preset().blue; }
    const TextureCurve& HueVsHue() const { return Preset().hueVsHue; }
    const TextureCurve& HueVsSat() const { return Preset().hueVsSat; }
    const TextureCurve& SatVsSat() const { return Preset().satVsSat; }
    const TextureCurve& LumVsSat() const { return Preset().lumVsSat; }

    std::vector<LightmapGeometryPair> lightmapGeometryPairs;
    bool autoSaveOnExitPreview = false;
    bool wasChanged = false;
    Asset<LightmapPostProcessorPreset> currentPreset;

private:
    static Vec4 Adjusted(Vec4 value, bool used) { return used ? value : LightmapPostProcessorPreset::Neutral; }
    const LightmapPostProcessorPreset& Preset() const;
};

}  // namespace fernwick
