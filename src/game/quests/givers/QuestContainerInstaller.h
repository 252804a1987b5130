#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class Actor;
class QuestContainerModule;

/// Gives the tasks of a giver that is not an actor's module the actor whose messes they look near, and starts it.
class QuestContainerInstaller final : public Installer {
public:
    static void Describe(Schema<QuestContainerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
    void Start() override;

    Ref<Actor> _boss;
    Ref<QuestContainerModule> _questContainerModule;
};

}  // namespace fernwick
