#pragma once

#include "engine/assets/Asset.h"

namespace engine {

/// What trades beauty for speed. It starts as config/rendering, and may be changed at any time.
struct RenderSettings {
    static void Describe(Schema<RenderSettings>& schema);

    float renderScale = 1;   ///< The size of the main camera's picture, as a share of the screen's. UI stays sharp.
    int samples = 4;         ///< For each pixel, against jagged edges; 1 for none.
    float glowStrength = 1;  ///< Of the halo around what glows; 0 skips the work.
    float detailBias = 1;    ///< Multiplies the distances at which detail levels change.
    /// Samples double the work of a software renderer, so there a filter smooths the edges in their place.
    bool filterEdgesInSoftware = true;
    int maxLights = 8;  ///< That shine on one draw, up to 10.
};

}  // namespace engine
