/*
 * Declares an installer that binds the key "toolsRefresher" to `ToolsRefresher` through its base
 * template.
 */
#include "engine/scene/services/Installer.h"
#include "game/spatial/refresh/ToolsRefresher.h"

namespace fernwick {

class ToolsRefresherInstaller final
    : public ComponentsInstaller<ToolsRefresherInstaller, Binds<"toolsRefresher", ToolsRefresher>> {};

}  // namespace fernwick
