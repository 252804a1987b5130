#include "game/spatial/refresh/ToolsRefresherInstaller.h"

namespace fernwick {

void ToolsRefresherInstaller::Describe(Schema<ToolsRefresherInstaller>& schema) {
    schema.Required("toolsRefresher", &ToolsRefresherInstaller::_toolsRefresher);
}

void ToolsRefresherInstaller::InstallBindings(Container& services) { services.Bind(_toolsRefresher); }

}  // namespace fernwick
