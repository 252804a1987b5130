/*
 * Declares an installer that holds a reference to a FightCreator and overrides the hook in which
 * services are bound.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class FightCreator;

class FightCreatorInstaller final : public Installer {
public:
    static void Describe(Schema<FightCreatorInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<FightCreator> _fightCreator;
};

}  // namespace fernwick
