/*
 * Declares an installer that binds `PersistentUpdateService` as a service under the name
 * `persistentUpdateService`, for clients to have injected.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class PersistentUpdateServiceInstaller final
    : public ComponentsInstaller<PersistentUpdateServiceInstaller,
                                 Binds<"persistentUpdateService", PersistentUpdateService>> {};

}  // namespace fernwick
