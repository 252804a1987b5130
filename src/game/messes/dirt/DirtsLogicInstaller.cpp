/*
 * Binds the DirtsLogic that the required setting names, and has the container make a DirtIncome
 * beside it, for others to resolve.
 */
#include "game/messes/dirt/DirtsLogicInstaller.h"

#include "game/messes/dirt/DirtIncome.h"

namespace fernwick {

void DirtsLogicInstaller::Describe(Schema<DirtsLogicInstaller>& schema) {
    schema.Required("dirtsLogic", &DirtsLogicInstaller::_dirtsLogic);
}

void DirtsLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_dirtsLogic);
    services.BindNew<DirtIncome>();
}

}  // namespace fernwick
