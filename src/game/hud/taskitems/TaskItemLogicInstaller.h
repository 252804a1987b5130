#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class TaskItemLogic;

/// Binds the scene's task items' logic, for the reward card and whatever else hears of items opened.
class TaskItemLogicInstaller final : public Installer {
public:
    static void Describe(Schema<TaskItemLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<TaskItemLogic> _taskItemLogic;
};

}  // namespace fernwick
