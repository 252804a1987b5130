#pragma once

#include "engine/base/Color.h"
#include "engine/render/material/Material.h"
#include "game/core/Game.h"

namespace fernwick {

/// One paint of the buckets.
struct PaintBucketColorData {
    static void Describe(Schema<PaintBucketColorData>& schema);

    Asset<Material> nailBrushMaterial;  ///< The roller head's look when loaded with it; its _BrushColor tints effects.
    Color paintColor{1, 1, 1, 1};       ///< What the roller leaves on a wall.
};

}  // namespace fernwick
