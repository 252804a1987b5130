#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// How far and how forgivingly the player's look picks out an item.
struct MobileInteractableFinderConfig final : Record {
    static void Describe(Schema<MobileInteractableFinderConfig>& schema);

    float radius = 0.15f;          ///< Metres by which the aim may miss.
    float maxDistance = 2;         ///< Metres from the camera.
    LayerMask gripLayerMask;       ///< Where items are.
    LayerMask occlusionLayerMask;  ///< What hides them. An item on one of these layers would hide itself.
    LayerMask bodyLayerMask;       ///< Where the guests' bodies are, which win over what they lie on.
    /// Metres from the camera within which an item in the crosshair but beyond reach is told apart from nothing. No
    /// further than `maxDistance` tells none.
    float outOfReachDistance = 0;
};

}  // namespace fernwick
