#include "game/club/drums/DrumsLogicInstaller.h"

#include "game/club/drums/Drum.h"

namespace fernwick {

void DrumsLogicInstaller::Describe(Schema<DrumsLogicInstaller>& schema) {
    schema.Required("drumsLogic", &DrumsLogicInstaller::_drumsLogic);
}

void DrumsLogicInstaller::InstallBindings(Container& services) { services.Bind(_drumsLogic); }

}  // namespace fernwick
