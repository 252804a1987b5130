#include "engine/scene/services/Installer.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/input/touch/DraggingInputs.h"

namespace fernwick {

/// Binds the touch surface and the player's input.
class MobileInputsInstaller final
    : public ComponentsInstaller<MobileInputsInstaller, Binds<"draggingInputs", DraggingInputs>,
                                 Binds<"playerInput", IPlayerInputFacade>> {};

}  // namespace fernwick
