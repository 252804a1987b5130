#include "game/player/pause/ExitWarningInstaller.h"

#include "game/player/pause/ExitWarningCanvas.h"

namespace fernwick {

void ExitWarningInstaller::Describe(Schema<ExitWarningInstaller>& schema) { schema.NoSettings(); }

void ExitWarningInstaller::InstallBindings(Container& services) {
    // Its own dialog: the scene may hold others that ask other questions.
    services.Bind(GetComponent<ExitWarningCanvas>()).As<IExitConfirmation>();
}

}  // namespace fernwick
