#pragma once

#include <span>

#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
}

namespace fernwick {

class WorldButton;

/// Shows or hides all that the club lays over the world while a set piece plays: the HUD's canvases, the quest panel
/// and the button in the world that starts the piece, which a set piece may lack. A canvas is hidden, not its object,
/// so that what lives beside it goes on working: the input beside the on-screen controls, the coins flying into the
/// balance.
void SetWorldOverlaysVisible(std::span<const engine::Ref<engine::SceneObject>> overlays,
                             const engine::Ref<engine::SceneObject>& questPanel,
                             const engine::Ref<WorldButton>& enterButton, bool visible);

}  // namespace fernwick
