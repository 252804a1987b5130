#include "game/messes/toilets/ToiletsInstaller.h"

#include "game/messes/toilets/ToiletIncome.h"

namespace fernwick {

void ToiletsInstaller::InstallBindings(Container& services) { services.BindNew<ToiletIncome>(); }

}  // namespace fernwick
