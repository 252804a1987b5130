/*
 * Supplies the registry that reporters look up when they are injected; where none is bound, they
 * go unlisted.
 */
#include "game/grab/reporters/ItemUseReporterRegistryInstaller.h"

#include "game/grab/reporters/ItemUseReporterRegistry.h"

namespace fernwick {

void ItemUseReporterRegistryInstaller::Describe(Schema<ItemUseReporterRegistryInstaller>& schema) {
    schema.NoSettings();
}

void ItemUseReporterRegistryInstaller::InstallBindings(Container& services) {
    services.BindNew<ItemUseReporterRegistry>();
}

}  // namespace fernwick
