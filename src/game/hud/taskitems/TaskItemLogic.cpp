/*
 * Wires the task items to their open conditions and answers the events of both. `Awake` collects
 * the items and starts a routine that, one frame later, collects the conditions, migrates the
 * save, initialises the items and only then the conditions. From there on events drive it: looks
 * show and hide an item's billboard, progress moves its bar, and an opening is passed on through
 * `OnTaskItemCompleted`. The map from item to condition, filled during set-up, supplies the text
 * and progress shown.
 */
#include "game/hud/taskitems/TaskItemLogic.h"

#include "game/hud/taskitems/TaskItem.h"
#include "game/hud/taskitems/TaskItemOpenCondition.h"
#include "game/hud/taskitems/TaskItemOpenPopup.h"
#include "game/player/world/TaskItemBillboard.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void TaskItemLogic::Describe(Schema<TaskItemLogic>& schema) { schema.Field("openPopup", &TaskItemLogic::_openPopup); }

void TaskItemLogic::Inject(Container& services) { services.Fill(_saveService); }

void TaskItemLogic::Awake() {
    // Collected here and not in the routine, so that `TaskItems()` is filled before the first
    // frame has passed.
    _taskItems = GetComponentsInChildren<TaskItem>(Inactive::Include);
    _setUp = StartRoutine(SetUpRoutine());
}

// The conditions look for what they watch, which must all be there first.
Routine TaskItemLogic::SetUpRoutine() {
    co_await NextFrame();
    _openConditions = GetComponentsInChildren<TaskItemOpenCondition>(Inactive::Include);
    MigrateToAdUnlock();
    // Items go before conditions: a condition saved as met opens its item while it is being set
    // up, so the item must be initialised by then.
    for (const Ref<TaskItem>& item : _taskItems) {
        if (!item->GetPickup()) Log::Error("{} holds no pickup to hand over", item->Owner().Path());
        item->Initialize();
        item->OnLookStarted.Add(this, &TaskItemLogic::OnLookStarted);
        item->OnLookEnded.Add(this, &TaskItemLogic::OnLookEnded);
        item->OnCompleted.Add(this, &TaskItemLogic::OnTaskItemUnlocked);
    }
    for (const Ref<TaskItemOpenCondition>& condition : _openConditions) {
        if (condition->TaskItemToOpen()) {
            // One case whose watch cannot be set up must not keep the others shut.
            try {
                SetUpCondition(*condition);
            } catch (const std::exception& fault) {
                Log::Error("{} could not be set up: {}", condition->Owner().Path(), fault.what());
            }
        } else {
            Log::Error("{} names no task item to open", condition->Owner().Path());
        }
    }
}

// Conditions met before items needed an advertisement keep their items unlocked.
void TaskItemLogic::MigrateToAdUnlock() {
    // While the setting is off nothing is marked, so the migration still runs at the first start
    // that has it on.
    if (!OrswayConfig::RemoteConfig().unlockTaskItemsWithAd || _saveService->IsTaskItemAdMigrationDone()) return;
    for (const Ref<TaskItemOpenCondition>& condition : _openConditions) {
        if (condition->TaskItemToOpen() && _saveService->IsConditionCompleted(condition->SaveId()))
            _saveService->MarkTaskItemCompleted(condition->TaskItemToOpen()->SaveId());
    }
    // Marked even if no condition was met, so a condition met later only earns its item and does
    // not slip through here at the next start.
    _saveService->MarkTaskItemAdMigrationDone();
}

void TaskItemLogic::SetUpCondition(TaskItemOpenCondition& condition) {
    // Listening only after it has restored itself: what the save opens is not news.
    condition.Initialize();
    // Reached only if `Initialize` did not throw; otherwise `ConditionOf` gives null for the item.
    // If two conditions name one item, the later one is kept here.
    _taskItemToCondition[condition.TaskItemToOpen()] = &condition;
    condition.OnTaskItemOpened.Add(this, &TaskItemLogic::OnTaskItemOpened);
    condition.OnProgressChanged.Add(this, &TaskItemLogic::OnProgressChanged);
}

Ref<TaskItemOpenCondition> TaskItemLogic::ConditionOf(const TaskItem& item) const {
    // The keys are refs to non-const items, hence the cast; the item is only looked up.
    const auto found = _taskItemToCondition.find(Ref<TaskItem>(const_cast<TaskItem*>(&item)));
    return found == _taskItemToCondition.end() ? nullptr : found->second;
}

void TaskItemLogic::OnLookStarted(TaskItem& item) {
    // An earned item has met its condition already, so it gets no label either.
    if (item.IsCompleted() || item.IsEarned()) return;
    const Ref<TaskItemOpenCondition> condition = ConditionOf(item);
    item.Billboard()->Show(condition ? condition->ConditionDescription() : std::string_view(),
                           condition ? condition->Progress() : 0.0f);
}

void TaskItemLogic::OnLookEnded(TaskItem& item) { item.Billboard()->Hide(); }

void TaskItemLogic::OnProgressChanged(TaskItemOpenCondition& condition) {
    // The item needs no check: only conditions that name one are subscribed.
    condition.TaskItemToOpen()->Billboard()->SetProgress(condition.Progress());
}

void TaskItemLogic::OnTaskItemOpened(TaskItem& item) {
    item.Billboard()->SetProgress(1);
    item.Billboard()->Hide();
    const Ref<TaskItemOpenCondition> condition = ConditionOf(item);
    OnTaskItemCompleted(item, condition ? condition->ConditionDescription() : std::string());
}

// Comes from the item, not the condition: with the advertisement asked for, `OpenTaskItem` merely
// earns the item, and this follows when it is completed.
void TaskItemLogic::OnTaskItemUnlocked(TaskItem& item) {
    if (!_openPopup) return;
    _openPopup->SetData(item.Icon(), item.ObjectName());
    _openPopup->Show();
}

void TaskItemLogic::OnDestroy() {
    for (const Ref<TaskItem>& item : _taskItems) {
        if (!item) continue;
        item->OnLookStarted.RemoveAll(this);
        item->OnLookEnded.RemoveAll(this);
        item->OnCompleted.RemoveAll(this);
    }
    for (const Ref<TaskItemOpenCondition>& condition : _openConditions) {
        if (!condition) continue;
        condition->OnTaskItemOpened.RemoveAll(this);
        condition->OnProgressChanged.RemoveAll(this);
    }
}

}  // namespace fernwick
