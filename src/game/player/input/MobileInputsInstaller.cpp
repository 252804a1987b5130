#include "game/player/input/MobileInputsInstaller.h"

#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/input/touch/DraggingInputs.h"

namespace fernwick {

void MobileInputsInstaller::Describe(Schema<MobileInputsInstaller>& schema) {
    schema.Required("draggingInputs", &MobileInputsInstaller::_draggingInputs)
        .Required("playerInput", &MobileInputsInstaller::_playerInput);
}

void MobileInputsInstaller::InstallBindings(Container& services) {
    services.Bind(_draggingInputs);
    services.Bind(_playerInput);
}

}  // namespace fernwick
