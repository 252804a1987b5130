#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// The model broken as a recipe's "shards" asks: nodes Shard0, Shard1 and so on, each closed, with its pivot in its
/// middle, lying where it was in the whole.
BuiltModel Fracture(const BuiltModel& model, const Value& settings, const Palette& palette);

}  // namespace bake
