/*
 * Binds the toilet, pipe and plate income services into the container it is given, each with its
 * own BindNew.
 */
#include "game/messes/toilets/ToiletsInstaller.h"

#include "game/messes/pipes/PipeIncome.h"
#include "game/messes/plates/PlateIncome.h"
#include "game/messes/toilets/ToiletIncome.h"

namespace fernwick {

void ToiletsInstaller::InstallBindings(Container& services) {
    services.BindNew<ToiletIncome>();
    services.BindNew<PipeIncome>();
    services.BindNew<PlateIncome>();
}

}  // namespace fernwick
