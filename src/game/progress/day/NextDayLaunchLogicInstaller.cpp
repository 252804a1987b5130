#include "game/progress/day/NextDayLaunchLogicInstaller.h"

namespace fernwick {

void NextDayLaunchLogicInstaller::Describe(Schema<NextDayLaunchLogicInstaller>& schema) {
    schema.Required("nextDayLaunchLogic", &NextDayLaunchLogicInstaller::_nextDayLaunchLogic);
}

void NextDayLaunchLogicInstaller::InstallBindings(Container& services) { services.Bind(_nextDayLaunchLogic); }

}  // namespace fernwick
