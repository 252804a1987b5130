#pragma once

#include "bake/models/BuiltModel.h"

namespace bake {

/// Applies whichever of "divide", "puff", "taper", "twist", "bend", "rough", "wrap" and "stick" the item has, in
/// that order, in the space that `toModel` leads out of. `earlier` is what there is to stick to.
void Deform(Fields& item, std::span<Piece> pieces, const Mat4& toModel, float detail, std::span<const Piece> earlier);

}  // namespace bake
