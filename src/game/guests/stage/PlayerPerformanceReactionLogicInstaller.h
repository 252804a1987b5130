/*
 * Declares an installer that holds a reference to one PlayerPerformanceReactionLogic, describes
 * itself to a schema and overrides InstallBindings to reach the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class PlayerPerformanceReactionLogic;

class PlayerPerformanceReactionLogicInstaller final : public Installer {
public:
    static void Describe(Schema<PlayerPerformanceReactionLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<PlayerPerformanceReactionLogic> playerPerformanceReaction;
};

}  // namespace fernwick
