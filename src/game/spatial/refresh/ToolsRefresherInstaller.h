/*
 * Declares an installer that keeps a reference to one `ToolsRefresher` and overrides
 * `InstallBindings`, which receives the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/spatial/refresh/ToolsRefresher.h"

namespace fernwick {

class ToolsRefresherInstaller final : public Installer {
public:
    static void Describe(Schema<ToolsRefresherInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ToolsRefresher> _toolsRefresher;
};

}  // namespace fernwick
