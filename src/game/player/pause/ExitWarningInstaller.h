#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the `ExitWarningCanvas` beside it as the `IExitConfirmation`.
class ExitWarningInstaller final : public Installer {
public:
    static void Describe(Schema<ExitWarningInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
