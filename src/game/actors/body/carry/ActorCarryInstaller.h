#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Makes the service that carries knocked-out guests.
class ActorCarryInstaller final : public Installer {
public:
    static void Describe(Schema<ActorCarryInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
