#pragma once

#include <unordered_map>

#include "game/core/Game.h"

namespace fernwick {

class SaveService;
class TaskItem;
class TaskItemOpenCondition;
class TaskItemOpenPopup;

/// Owns the task items and their conditions below its object: moves earlier progress over to the advertisement
/// unlock once, wires each condition to its item, shows an item's label while the player looks at it locked, and
/// announces each item that play opens.
class TaskItemLogic final : public Component {
public:
    static void Describe(Schema<TaskItemLogic>& schema);

    /// An item was opened by its condition during play, with the condition's description. Openings restored from
    /// the save are not announced.
    Event<TaskItem&, const std::string&> OnTaskItemCompleted;

    const std::vector<Ref<TaskItem>>& TaskItems() const { return _taskItems; }
    /// Null when no condition names it.
    Ref<TaskItemOpenCondition> ConditionOf(const TaskItem& item) const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    Routine SetUpRoutine();
    void MigrateToAdUnlock();
    void SetUpCondition(TaskItemOpenCondition& condition);
    void OnLookStarted(TaskItem& item);
    void OnLookEnded(TaskItem& item);
    void OnProgressChanged(TaskItemOpenCondition& condition);
    void OnTaskItemOpened(TaskItem& item);
    void OnTaskItemUnlocked(TaskItem& item);

    Ref<TaskItemOpenPopup> _openPopup;  ///< Optional: says over the items which one was just unlocked.

    Ref<SaveService> _saveService;

    std::vector<Ref<TaskItem>> _taskItems;
    std::vector<Ref<TaskItemOpenCondition>> _openConditions;
    std::unordered_map<Ref<TaskItem>, Ref<TaskItemOpenCondition>> _taskItemToCondition;
    RoutineHandle _setUp;
};

}  // namespace fernwick
