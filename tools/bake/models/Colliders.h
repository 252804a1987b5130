#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// Gives a node a collider of the kind named ("box", "sphere", "capsule" or "cylinder") that fits a block, which
/// lies in the space that `toModel` leads out of. One that is turned against its node gets a child node.
void AddCollider(BuiltModel& model, int node, const Value& kind, const Bounds& block, const Mat4& toModel);

}  // namespace bake
