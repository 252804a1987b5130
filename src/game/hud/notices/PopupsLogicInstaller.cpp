#include "game/hud/notices/PopupsLogicInstaller.h"

#include "game/hud/notices/PopupsLogic.h"

namespace fernwick {

void PopupsLogicInstaller::Describe(Schema<PopupsLogicInstaller>& schema) {
    schema.Required("popupsLogic", &PopupsLogicInstaller::_popupsLogic);
}

void PopupsLogicInstaller::InstallBindings(Container& services) { services.Bind(_popupsLogic); }

}  // namespace fernwick
