#pragma once

#include <span>

#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
}

namespace fernwick {

/// Shows or hides the HUD's canvases for a set piece. A canvas is hidden, not its object, so that what lives beside it
/// goes on working: the input beside the on-screen controls, the coins flying into the balance.
void SetOverlaysVisible(std::span<const engine::Ref<engine::SceneObject>> overlays, bool visible);

}  // namespace fernwick
