/*
 * Binds the cockroach logic set through the schema, and beside it a new CockroachIncome, which
 * asks the container for that logic to hear of kills.
 */
#include "game/messes/cockroaches/CockroachesLogicInstaller.h"

#include "game/messes/cockroaches/CockroachIncome.h"

namespace fernwick {

void CockroachesLogicInstaller::Describe(Schema<CockroachesLogicInstaller>& schema) {
    schema.Required("cockroachesLogic", &CockroachesLogicInstaller::_cockroachesLogic);
}

void CockroachesLogicInstaller::InstallBindings(Container& services) {
    services.Bind(_cockroachesLogic);
    services.BindNew<CockroachIncome>();
}

}  // namespace fernwick
