#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// One output of a model's recipe.
struct BakedModel {
    std::string address;
    std::vector<BuiltModel> levels;  ///< Finest first; all triangles.
};

std::vector<BakedModel> BuildModels(const ModelRecipe& recipe);

void BakeModel(BakeContext& context);

}  // namespace bake
