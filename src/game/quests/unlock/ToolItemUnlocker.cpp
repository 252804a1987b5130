/*
 * When its activator reports that it is on, this unlocks and saves each listed tool that is still
 * locked, then completes the listed task items.
 */
#include "game/quests/unlock/ToolItemUnlocker.h"

#include "game/grab/activators/ArticulateActivator.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/progress/save/SaveService.h"
#include "game/shop/tools/ToolItem.h"

namespace fernwick {

void ToolItemUnlocker::Describe(Schema<ToolItemUnlocker>& schema) {
    schema.Required("articulateActivator", &ToolItemUnlocker::_articulateActivator)
        .Field("toolItems", &ToolItemUnlocker::_toolItems)
        .Field("taskItems", &ToolItemUnlocker::_taskItems);
}

void ToolItemUnlocker::Inject(Container& services) { services.Fill(_saveService); }

void ToolItemUnlocker::OnEnable() {
    ListenWhileEnabled(_articulateActivator, &ArticulateActivator::OnChangeState,
                       &ToolItemUnlocker::OnChangeButtonState);
}

void ToolItemUnlocker::OnChangeButtonState(bool state) {
    // Only the change to on does anything; going back to off undoes nothing.
    if (!state) return;
    for (const Ref<ToolItem>& tool : _toolItems) {
        // Skipping unlocked tools keeps a second pull from breaking their glass and marking them
        // in the save again.
        if (!tool || tool->IsUnlocked()) continue;
        _saveService->MarkToolUnlocked(tool->ToolId());
        tool->SetUnlocked(true);
    }
    // Nothing of this is saved for the task items: the next night they are shut again.
    for (const Ref<TaskItem>& item : _taskItems) {
        if (item) item->CompleteTask();
    }
}

}  // namespace fernwick
