#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// How a throw finds the point that it is aimed at.
struct ThrowConfig final : Record {
    static void Describe(Schema<ThrowConfig>& schema);

    float LineOfSightDistance = 5;  ///< Metres. With nothing that near, a throw goes straight ahead.
    LayerMask LineOfSightMask;      ///< What can be aimed at.
};

}  // namespace fernwick
