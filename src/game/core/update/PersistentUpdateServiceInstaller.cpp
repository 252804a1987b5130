#include "game/core/update/PersistentUpdateServiceInstaller.h"

namespace fernwick {

void PersistentUpdateServiceInstaller::Describe(Schema<PersistentUpdateServiceInstaller>& schema) {
    schema.Required("persistentUpdateService", &PersistentUpdateServiceInstaller::_persistentUpdateService);
}

void PersistentUpdateServiceInstaller::InstallBindings(Container& services) { services.Bind(_persistentUpdateService); }

}  // namespace fernwick
