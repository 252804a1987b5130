#include "game/hud/taskitems/TaskItemLogicInstaller.h"

#include "game/hud/taskitems/TaskItemLogic.h"

namespace fernwick {

void TaskItemLogicInstaller::Describe(Schema<TaskItemLogicInstaller>& schema) {
    schema.Required("taskItemLogic", &TaskItemLogicInstaller::_taskItemLogic);
}

void TaskItemLogicInstaller::InstallBindings(Container& services) { services.Bind(_taskItemLogic); }

}  // namespace fernwick
