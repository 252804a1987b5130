#pragma once

#include <functional>

#include "game/core/Game.h"

namespace fernwick {

class IMinigameEnd;
class SaveService;
class TaskItem;

/// Watches one kind of play until its goal is met, and then opens its task item. It lies below the task items'
/// logic, which sets it up once, reads its progress for the item's label and hears when it opens the item. Its
/// completion is saved under its id; a kind that counts keeps its count there too.
class TaskItemOpenCondition : public Component {
public:
    static void Describe(Schema<TaskItemOpenCondition>& schema);

    /// Raised by `OpenTaskItem` when the item was opened now, not restored.
    Event<TaskItem&> OnTaskItemOpened;
    /// The progress may have changed.
    Event<TaskItemOpenCondition&> OnProgressChanged;

    /// 0..1, and 1 once it is met.
    virtual float Progress() const { return _isCompleted ? 1.0f : 0.0f; }
    /// Restores it from the save; a condition saved as met opens its item at once. A kind that does more calls this
    /// first and does nothing further when `IsCompleted`.
    virtual void Initialize();

    const std::string& ConditionDescription() const { return _conditionDescription; }
    const std::string& SaveId() const { return _saveId; }
    bool IsCompleted() const { return _isCompleted; }
    Ref<TaskItem> TaskItemToOpen() const { return _taskItemToOpen; }

protected:
    TaskItemOpenCondition() = default;

    void Inject(Container& services) override;
    void OnDestroy() override { UnbindMinigameEnd(); }

    void NotifyProgressChanged() { OnProgressChanged(*this); }
    /// Marks it met and saved, then earns the item, or completes it when no advertisement is asked for or it was
    /// completed already.
    void OpenTaskItem();
    /// Calls `onEnded` when a run of the game ends, whether cut short or played out.
    void BindMinigameEnd(IMinigameEnd& minigame, std::function<void()> onEnded);
    void UnbindMinigameEnd();

    SaveService& Save() const { return *_saveService; }

private:
    void CheckSettings();

    Ref<TaskItem> _taskItemToOpen;
    std::string _conditionDescription;  ///< What the item's label and the reward card say.
    std::string _saveId;                ///< Its key among the met conditions and the counts in the save.

    Ref<SaveService> _saveService;

    bool _isCompleted = false;
    Ref<IMinigameEnd> _endBoundEvent;
    std::function<void()> _onMinigameEnded;
};

}  // namespace fernwick
