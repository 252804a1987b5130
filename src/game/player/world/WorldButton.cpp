/*
 * Raises OnPress while the button is enabled, then plays the optional sound at the place where the
 * handlers left it.
 */
#include "game/player/world/WorldButton.h"

namespace fernwick {

void WorldButton::Describe(Schema<WorldButton>& schema) {
    schema.Extends<WorldControl>()
        .Field("pressSound", &WorldButton::_pressSound)
        .Field("onPress", &WorldButton::OnPress);
}

void WorldButton::Interact() {
    if (!IsEnabled()) return;
    OnPress();
    if (_pressSound) _audioService->PlaySound(_pressSound, Owner().Position());
}

}  // namespace fernwick
