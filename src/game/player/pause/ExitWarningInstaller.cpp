#include "game/player/pause/ExitWarningInstaller.h"

#include "game/player/pause/ExitWarningCanvas.h"

namespace fernwick {

void ExitWarningInstaller::Describe(Schema<ExitWarningInstaller>& schema) { schema.NoSettings(); }

void ExitWarningInstaller::InstallBindings(Container& services) {
    services.BindFromScene<ExitWarningCanvas>().As<IExitConfirmation>();
}

}  // namespace fernwick
