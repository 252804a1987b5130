/*
 * Finds burning twins in a list filled from the settings, by the material itself or by its shader.
 * Both searches go from the front and take the first match, and an empty material has no twin.
 */
#include "game/props/fire/DynamicFireLogic.h"

namespace fernwick {

void DynamicFireLogic::MaterialConvertor::Describe(Schema<MaterialConvertor>& schema) {
    schema.Required("defaultMaterial", &MaterialConvertor::defaultMaterial)
        .Required("fadeMaterial", &MaterialConvertor::fadeMaterial);
}

void DynamicFireLogic::Describe(Schema<DynamicFireLogic>& schema) {
    schema.Field("materialMap", &DynamicFireLogic::_materialMap);
}

Asset<Material> DynamicFireLogic::GetFireMatierialEquivalent(const Asset<Material>& material) const {
    if (!material) return {};
    for (const MaterialConvertor& convertor : _materialMap) {
        if (convertor.defaultMaterial == material) return convertor.fadeMaterial;
    }
    return {};
}

Asset<Material> DynamicFireLogic::GetFireMatierialEquivalentByShader(const Asset<Material>& material) const {
    if (!material) return {};
    for (const MaterialConvertor& convertor : _materialMap) {
        // The order of the map matters: of two entries with one shader, the earlier gives its twin
        // to every material looked up this way.
        if (convertor.defaultMaterial && convertor.defaultMaterial->GetShader() == material->GetShader())
            return convertor.fadeMaterial;
    }
    return {};
}

}  // namespace fernwick
