/*
 * Binds each HUD control to the name under which it is set, all as Required: the getters in the
 * class dereference these references unchecked. Nothing here looks a control up or falls back to
 * another one.
 */
#include "game/player/input/touch/GameUserInterfaceFacade.h"

namespace fernwick {

void GameUserInterfaceFacade::Describe(Schema<GameUserInterfaceFacade>& schema) {
    schema.Required("useButtonLeft", &GameUserInterfaceFacade::_useButtonLeft)
        .Required("hitButtonLeft", &GameUserInterfaceFacade::_hitButtonLeft)
        .Required("useButton", &GameUserInterfaceFacade::_useButton)
        .Required("grabButton", &GameUserInterfaceFacade::_grabButton)
        .Required("hitButton", &GameUserInterfaceFacade::_hitButton)
        .Required("throwButton", &GameUserInterfaceFacade::_throwButton)
        .Required("jumpButton", &GameUserInterfaceFacade::_jumpButton)
        .Required("movementJoystick", &GameUserInterfaceFacade::_movementJoystick);
}

}  // namespace fernwick
