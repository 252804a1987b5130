#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class HintTarget;
class HintTargeter;
class IHintableTarget;
class Pickup;
class PickupsRegistry;
class Quest;

/// What the quest panels show of a task.
struct QuestTaskData {
    static void Describe(Schema<QuestTaskData>& schema);

    std::string TaskDescription;
    int SubTaskCount = 1;  ///< Steps that make it whole; the panel counts them when there are two or more.
};

/// One step of a quest. The quest drives it through the seven operations below, and the kind says when it is done:
///
///   OnRegisterQuest (the giver, at its start) -> InitializeTask (the launch) -> StartTask (first time active)
///   -> ShowTask (active again) / HideTask (an earlier task fell back) -> CompleteTask (itself) -> ReleaseTask (the
///   end)
///
/// A kind listens to the world only between a start or show and a hide, its completion or its release, and must take
/// `ShowTask` any number of times in a row.
class QuestTask : public Component {
public:
    static void Describe(Schema<QuestTask>& schema);

    static constexpr int MaxTypeModeHintTargets = 5;  ///< The most pickups that a kind finds by their type.

    /// True when the goal was met, false when a goal met was undone.
    Event<QuestTask&, bool> OnChangeCompleteStatus;
    Event<QuestTask&> OnChangeCompletedSubTasksCount;
    Event<QuestTask&> OnStarted;

    virtual void OnRegisterQuest(bool isCompleted) = 0;
    virtual void InitializeTask() = 0;
    virtual void StartTask() = 0;
    virtual void ShowTask() = 0;
    virtual void HideTask() = 0;
    virtual void CompleteTask() = 0;
    virtual void ReleaseTask() = 0;

    const QuestTaskData& TaskData() const { return _taskData; }
    int SubTaskCompletedCount() const { return _subTaskCompletedCount; }
    bool IsBoundary() const { return _isBoundary; }
    bool IsCompleted() const { return _isCompleted; }
    void SetCompleted(bool completed) { _isCompleted = completed; }
    bool IsHided() const { return _isHided; }
    void SetHided(bool hided) { _isHided = hided; }
    bool IsStarted() const { return _isStarted; }
    /// Turning it on raises `OnStarted`.
    void SetStarted(bool started);
    /// Clears the three flags without a word, for a quest that is played again.
    void ResetFlags();

    Ref<Quest> RelatedQuest;

    /// An empty selection takes every type.
    static bool MatchesSelectedType(std::span<const PickupTypes> selectedTypes, PickupTypes pickupType);
    static bool HasSelectedTypes(std::span<const PickupTypes> selectedTypes) { return !selectedTypes.empty(); }

protected:
    void Inject(Container& services) override;

    /// The first enabled pickups of the registry that are of a selected type and were not made by a pool; given a
    /// place, those nearest to it instead.
    void FindPickupsByType(std::span<const PickupTypes> selectedTypes, std::vector<Ref<Pickup>>& results,
                           std::optional<Vec3> nearestTo = std::nullopt) const;
    void SetSubTaskCompletedCount(int count) { _subTaskCompletedCount = count; }
    /// Reports the goal met.
    void RaiseCompleted() { OnChangeCompleteStatus(*this, true); }

    /// A task marker at full progress; null while the target waits for one.
    Ref<HintTarget> RequestHint(IHintableTarget& target, Vec3 offset, bool followPosition) const;
    void ReleaseHint(const Ref<IHintableTarget>& target) const;
    /// Moves the task's one marker to the target, or takes it away when there is none: the target that `hinted` held
    /// loses its marker, and `hinted` holds the new one.
    Ref<HintTarget> MoveHint(Ref<IHintableTarget>& hinted, IHintableTarget* target, Vec3 offset,
                             bool followPosition) const;
    /// Drops the marker of every target in the list, and empties it.
    void ReleaseHints(std::vector<Ref<IHintableTarget>>& targets) const;

    Ref<HintTargeter> _hintTargeter;
    Ref<PickupsRegistry> _pickupsRegistry;

private:
    void CheckPlace();
    QuestTaskData _taskData;
    bool _isBoundary = false;  ///< Once done, nothing at or before it falls back.

    bool _isCompleted = false;
    bool _isStarted = false;
    bool _isHided = false;
    int _subTaskCompletedCount = 0;
};

}  // namespace fernwick
