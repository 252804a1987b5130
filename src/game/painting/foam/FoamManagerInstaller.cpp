#include "game/painting/foam/FoamManagerInstaller.h"

namespace fernwick {

void FoamManagerInstaller::Describe(Schema<FoamManagerInstaller>& schema) {
    schema.Required("foamManager", &FoamManagerInstaller::_foamManager);
}

void FoamManagerInstaller::InstallBindings(Container& services) { services.Bind(_foamManager); }

}  // namespace fernwick
