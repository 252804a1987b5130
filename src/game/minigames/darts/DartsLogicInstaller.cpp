#include "game/minigames/darts/DartsLogicInstaller.h"

#include "game/minigames/darts/DartsLogic.h"

namespace fernwick {

void DartsLogicInstaller::Describe(Schema<DartsLogicInstaller>& schema) {
    schema.Required("dartsLogic", &DartsLogicInstaller::_dartsLogic);
}

void DartsLogicInstaller::InstallBindings(Container& services) { services.Bind(_dartsLogic); }

}  // namespace fernwick
