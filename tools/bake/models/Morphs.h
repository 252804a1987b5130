#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// Builds the model again with these values for its variables.
using Rebuild = std::function<BuiltModel(const Data& with)>;

/// Gives every vertex a delta for each member of a recipe's "morphs".
void AddMorphs(BuiltModel& model, const Value& morphs, const Rebuild& rebuild);

}  // namespace bake
