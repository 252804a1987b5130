/*
 * Hands a board that already exists in the scene to the container, so that raisers and listeners
 * resolve the same one.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class EventCollector;

class EventCollectorInstaller final : public Installer {
public:
    static void Describe(Schema<EventCollectorInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<EventCollector> _eventCollector;
};

}  // namespace fernwick
