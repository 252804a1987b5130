/*
 * Keeps whether a condition is met in step with the save and opens its task item. `Initialize`
 * restores a met condition and `OpenTaskItem` meets it during play; both end in `OpenTaskItem`,
 * which tells them apart by the state it finds. Derived kinds can also bind one minigame at a time
 * to hear its runs end.
 */
#include "game/hud/taskitems/TaskItemOpenCondition.h"

#include "game/hud/taskitems/IMinigameEnd.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void TaskItemOpenCondition::Describe(Schema<TaskItemOpenCondition>& schema) {
    schema.Required("taskItemToOpen", &TaskItemOpenCondition::_taskItemToOpen)
        .Field("conditionDescription", &TaskItemOpenCondition::_conditionDescription)
        .Field("saveId", &TaskItemOpenCondition::_saveId)
        .AfterRead(&TaskItemOpenCondition::CheckSettings);
}

void TaskItemOpenCondition::CheckSettings() {
    if (_saveId.empty()) Log::Warning("{}: a condition without a save id keeps no progress", Owner().Path());
}

void TaskItemOpenCondition::Inject(Container& services) { services.Fill(_saveService); }

void TaskItemOpenCondition::Initialize() {
    _isCompleted = _saveService->IsConditionCompleted(_saveId);
    // `_isCompleted` is already true here, so `OpenTaskItem` raises no event for a restored
    // opening.
    if (_isCompleted) OpenTaskItem();
}

void TaskItemOpenCondition::OpenTaskItem() {
    // Both are read before anything below changes them, since the event at the end depends on the
    // earlier state.
    const bool wasCompleted = _isCompleted;
    const bool itemWasCompleted = _taskItemToOpen->IsCompleted();
    _isCompleted = true;
    _saveService->MarkConditionCompleted(_saveId);
    if (!itemWasCompleted && OrswayConfig::RemoteConfig().unlockTaskItemsWithAd) {
        _taskItemToOpen->MarkEarned();
    } else {
        // With no advertisement asked for, the item's own id is never written: the condition's is enough to
        // complete it again at every start.
        _taskItemToOpen->CompleteTask();
    }
    if (!wasCompleted && !itemWasCompleted) OnTaskItemOpened(*_taskItemToOpen);
}

void TaskItemOpenCondition::BindMinigameEnd(IMinigameEnd& minigame, std::function<void()> onEnded) {
    // Drops the previous game first, so that one callback serves one game.
    UnbindMinigameEnd();
    _endBoundEvent = &minigame;
    _onMinigameEnded = std::move(onEnded);
    minigame.StoppedEvent().Add(this, [this] { _onMinigameEnded(); });
    minigame.CompletedEvent().Add(this, [this] { _onMinigameEnded(); });
}

void TaskItemOpenCondition::UnbindMinigameEnd() {
    if (_endBoundEvent) {
        _endBoundEvent->StoppedEvent().RemoveAll(this);
        _endBoundEvent->CompletedEvent().RemoveAll(this);
    }
    _endBoundEvent = nullptr;
    _onMinigameEnded = nullptr;
}

}  // namespace fernwick
