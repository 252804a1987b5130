#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// A binary glTF file of a model's levels of detail, finest first, whose faces must all be triangles.
/// glTF is right-handed, so X is negated and the winding reversed; the game's loader undoes both.
std::string WriteModel(std::span<const BuiltModel> levels, const Skeleton& skeleton);

}  // namespace bake
