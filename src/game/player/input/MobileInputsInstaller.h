#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class DraggingInputs;
class IPlayerInputFacade;

/// Binds the touch surface and the player's input.
class MobileInputsInstaller final : public Installer {
public:
    static void Describe(Schema<MobileInputsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DraggingInputs> _draggingInputs;
    Ref<IPlayerInputFacade> _playerInput;
};

}  // namespace fernwick
