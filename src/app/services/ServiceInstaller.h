#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Binds the club's plain services, whichever module they come from.
class ServiceInstaller final : public Installer {
public:
    static void Describe(Schema<ServiceInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
