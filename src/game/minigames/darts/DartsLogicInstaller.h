#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class DartsLogic;

/// Binds the games room's dart board, for the guests who play it and the darts game.
class DartsLogicInstaller final : public Installer {
public:
    static void Describe(Schema<DartsLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<DartsLogic> _dartsLogic;
};

}  // namespace fernwick
