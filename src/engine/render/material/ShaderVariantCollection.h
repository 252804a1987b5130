#pragma once

#include "engine/render/material/Material.h"

namespace engine {

/// The shader variants to compile ahead of play, each given as a material that uses it.
struct ShaderVariantCollection {
    static void Describe(Schema<ShaderVariantCollection>& schema);

    void WarmUp() const;

    std::vector<Asset<Material>> materials;
};

}  // namespace engine
