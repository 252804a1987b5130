/*
 * Binds the day-change logic as a service, read from the setting named "nextDayLaunchLogic".
 */
#include "engine/scene/services/Installer.h"
#include "game/progress/day/NextDayLaunchLogic.h"

namespace fernwick {

class NextDayLaunchLogicInstaller final
    : public ComponentsInstaller<NextDayLaunchLogicInstaller, Binds<"nextDayLaunchLogic", NextDayLaunchLogic>> {};

}  // namespace fernwick
