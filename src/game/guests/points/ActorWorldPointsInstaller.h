/*
 * Declares an installer that refers to one ActorWorldPoints and does its binding work in an
 * InstallBindings override.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorWorldPoints;

class ActorWorldPointsInstaller final : public Installer {
public:
    static void Describe(Schema<ActorWorldPointsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
