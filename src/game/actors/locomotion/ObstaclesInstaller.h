/*
 * Declares an installer that holds a reference to `Obstacles` and overrides the hook that fills
 * the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/locomotion/Obstacles.h"

namespace fernwick {

class ObstaclesInstaller final : public Installer {
public:
    static void Describe(Schema<ObstaclesInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<Obstacles> _obstacles;
};

}  // namespace fernwick
