/*
 * Declares the installer that binds the DirtyPlatesManager under the name dirtyPlatesManager for
 * injection.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/plates/DirtyPlatesManager.h"

namespace fernwick {

class DirtyPlatesManagerInstaller final
    : public ComponentsInstaller<DirtyPlatesManagerInstaller, Binds<"dirtyPlatesManager", DirtyPlatesManager>> {};

}  // namespace fernwick
