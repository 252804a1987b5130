/*
 * Names `TaskItemLogic` and its key "taskItemLogic" as template arguments; the base does the rest.
 */
#include "engine/scene/services/Installer.h"
#include "game/hud/taskitems/TaskItemLogic.h"

namespace fernwick {

class TaskItemLogicInstaller final
    : public ComponentsInstaller<TaskItemLogicInstaller, Binds<"taskItemLogic", TaskItemLogic>> {};

}  // namespace fernwick
