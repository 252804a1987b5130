/*
 * Binds the restroom's fire logic and a new income service in one container, from which the income
 * is given that logic.
 */
#include "game/messes/fires/TrashFireLogicInstaller.h"

#include "game/messes/fires/TrashFireIncome.h"

namespace fernwick {

void TrashFireLogicInstaller::Describe(Schema<TrashFireLogicInstaller>& schema) {
    schema.Required("trashFireLogic", &TrashFireLogicInstaller::_trashFireLogic);
}

void TrashFireLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_trashFireLogic);
    services.BindNew<TrashFireIncome>();
}

}  // namespace fernwick
