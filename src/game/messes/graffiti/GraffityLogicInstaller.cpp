/*
 * Binds the GraffityLogic it was given and a new GraffityIncome, which gets that logic injected to
 * reach the graffiti it pays for.
 */
#include "game/messes/graffiti/GraffityLogicInstaller.h"

#include "game/messes/graffiti/GraffityIncome.h"

namespace fernwick {

void GraffityLogicInstaller::Describe(Schema<GraffityLogicInstaller>& schema) {
    schema.Required("graffityLogic", &GraffityLogicInstaller::_graffityLogic);
}

void GraffityLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_graffityLogic);
    services.BindNew<GraffityIncome>();
}

}  // namespace fernwick
