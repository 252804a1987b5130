#include "engine/scene/services/Installer.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"

namespace fernwick {

/// Lets the boss and the items that count as work reach the club's one activity monitor.
class PlayerActivityMonitorInstaller final
    : public ComponentsInstaller<PlayerActivityMonitorInstaller, Binds<"monitor", PlayerActivityMonitor>> {};

}  // namespace fernwick
