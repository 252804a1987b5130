/*
 * Lists for the schema what a scene stores about its lightmaps, and guards the preset that the
 * graded values are read from. Validate fills an empty preset, and the value getters in the header
 * all go through Preset, which throws until one is there. IsValid judges only the lightmap pairs,
 * so a true result does not mean that the getters can be called yet.
 */
#include "game/visuals/toon/lightmaps/LightmapPostProcessorSceneData.h"

#include "engine/assets/Schema.h"

namespace fernwick {

void GeometryData::Describe(Schema<GeometryData>& schema) {
    schema.Field("mesh", &GeometryData::mesh).Field("materials", &GeometryData::materials);
}

void LightmapGeometryPair::Describe(Schema<LightmapGeometryPair>& schema) {
    schema.Field("lightmap", &LightmapGeometryPair::lightmap)
        .Field("blurRadius", &LightmapGeometryPair::blurRadius)
        .Field("paddingSize", &LightmapGeometryPair::paddingSize)
        .Field("postProcessingInfluence", &LightmapGeometryPair::postProcessingInfluence)
        .Field("associatedGeometry", &LightmapGeometryPair::associatedGeometry)
        .Field("associatedDiffuseTexture", &LightmapGeometryPair::associatedDiffuseTexture)
        .Field("processedLightmap", &LightmapGeometryPair::processedLightmap)
        .Field("usageType", &LightmapGeometryPair::usageType)
        .Field("lightmapScaleOffset", &LightmapGeometryPair::lightmapScaleOffset);
}

void LightmapPostProcessorSceneData::Describe(Schema<LightmapPostProcessorSceneData>& schema) {
    schema.Field("lightmapGeometryPairs", &LightmapPostProcessorSceneData::lightmapGeometryPairs)
        .Field("autoSaveOnExitPreview", &LightmapPostProcessorSceneData::autoSaveOnExitPreview)
        .Field("wasChanged", &LightmapPostProcessorSceneData::wasChanged)
        .Field("currentPreset", &LightmapPostProcessorSceneData::currentPreset);
}

void LightmapPostProcessorSceneData::Validate() {
    // A preset that is already set is kept, so calling this again changes nothing.
    if (currentPreset) return;
    currentPreset = std::make_shared<LightmapPostProcessorPreset>();
    currentPreset->name = "Internal Preset";
}

bool LightmapPostProcessorSceneData::IsValid() const {
    // A geometry with an empty material list still counts as whole, since there is no null in it
    // to find; one null among several materials fails it.
    const auto isWhole = [](const GeometryData& geometry) {
        return geometry.mesh && std::count(geometry.materials.begin(), geometry.materials.end(), nullptr) == 0;
    };
    // The test for emptiness is needed because all_of is true of an empty list. For the same
    // reason a pair with a lightmap but no associated geometry passes.
    return !lightmapGeometryPairs.empty() &&
           std::ranges::all_of(lightmapGeometryPairs, [&](const LightmapGeometryPair& pair) {
               return pair.lightmap && std::ranges::all_of(pair.associatedGeometry, isWhole);
           });
}

const LightmapPostProcessorPreset& LightmapPostProcessorSceneData::Preset() const {
    if (!currentPreset) throw std::logic_error("The lightmap scene data has no preset; call Validate first");
    return *currentPreset;
}

}  // namespace fernwick
