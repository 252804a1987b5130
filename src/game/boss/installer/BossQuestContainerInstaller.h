#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class QuestContainerModule;

/// Lets the boss's states reach his quests.
class BossQuestContainerInstaller final : public Installer {
public:
    static void Describe(Schema<BossQuestContainerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<QuestContainerModule> _questContainer;
};

}  // namespace fernwick
