/*
 * Declares an installer that holds a reference to a GameSoundLogic and overrides InstallBindings
 * to work on the service container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class GameSoundLogic;

class GameSoundLogicInstaller final : public Installer {
public:
    static void Describe(Schema<GameSoundLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<GameSoundLogic> _gameSoundLogic;
};

}  // namespace fernwick
