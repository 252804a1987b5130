#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// What pays for the toilets, the pipe and the plates.
class ToiletsInstaller final : public Installer {
public:
    static void Describe(Schema<ToiletsInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
