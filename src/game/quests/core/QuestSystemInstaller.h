#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class QuestSystem;

/// Binds the quest system, which also answers whether the tutorial runs.
class QuestSystemInstaller final : public Installer {
public:
    static void Describe(Schema<QuestSystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<QuestSystem> _questSystem;
};

}  // namespace fernwick
