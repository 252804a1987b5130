#include "engine/scene/services/Installer.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/input/desktop/DesktopPlayerInputFacade.h"
#include "game/player/input/touch/DraggingInputs.h"

namespace fernwick {

/// Binds the touch surface, the player's input and the keyboard, whose keys the on-screen buttons show.
class MobileInputsInstaller final
    : public ComponentsInstaller<MobileInputsInstaller, Binds<"draggingInputs", DraggingInputs>,
                                 Binds<"playerInput", IPlayerInputFacade>,
                                 Binds<"keyboard", DesktopPlayerInputFacade>> {};

}  // namespace fernwick
