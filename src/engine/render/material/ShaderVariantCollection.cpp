/*
 * Reads a required list of materials and, on WarmUp, hands those that are not null to Rendering in
 * the order of the list.
 */
#include "engine/render/material/ShaderVariantCollection.h"

#include "engine/assets/Schema.h"
#include "engine/render/pipeline/Rendering.h"

namespace engine {

void ShaderVariantCollection::Describe(Schema<ShaderVariantCollection>& schema) {
    schema.Required("materials", &ShaderVariantCollection::materials);
}

void ShaderVariantCollection::WarmUp() const {
    for (const Asset<Material>& material : materials) {
        if (material) Rendering::WarmUp(*material);
    }
}

}  // namespace engine
