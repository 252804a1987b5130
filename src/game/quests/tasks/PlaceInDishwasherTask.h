#pragma once

#include "game/core/tags/ITag.h"
#include "game/grab/hand/HandType.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Breakable;
class DirtyPlatesManager;
class Dishwasher;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class GripBase;

/// Done while a plate (or what its types accept) is in the dishwasher. The task's own pickups are kept out of the
/// club until the quest begins, the first of them cannot break meanwhile, and a clean plate among them is dirtied for
/// it. While the hand is empty they are marked; while it holds one, the dishwasher is. Taken out again, the task is
/// undone.
class PlaceInDishwasherTask final : public QuestTask {
public:
    static void Describe(Schema<PlaceInDishwasherTask>& schema);

    void OnRegisterQuest(bool isCompleted) override;
    void InitializeTask() override;
    void StartTask() override { Activate(); }
    void ShowTask() override { Activate(); }
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void Inject(Container& services) override;
    void Activate();
    void Discover();
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnPickupGrabbed(GripBase& grip, HandType hand);
    void OnPickupUngrabbed(GripBase& grip);
    bool IsMatchingPickup(const DistanceCheckAgent& agent) const;
    bool IsAnyActivePickupGrabbed() const;
    void SubscribeToPickups();
    void UnsubscribeFromPickups();
    void SubscribeDistanceCheck();
    void UnsubscribeDistanceCheck();
    void RefreshHints();
    void ShowDishwasherHint();
    void ShowPickupHints();
    void ReleasePickupHints();
    void ReleaseDishwasherHint();
    void ReleaseAllHints();

    std::vector<PickupTypes> _pickupTypes;  ///< Empty: any pickup counts, and the task's own are the tagged ones.
    bool _findInactiveSurfaces = false;
    AreaZoneType _areaZoneType;  ///< The areas that are the inside of the dishwasher.

    Ref<Dishwasher> _dishwasher;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DirtyPlatesManager> _dirtyPlatesManager;

    std::vector<Ref<IHintableTarget>> _activeHintTargets;
    std::vector<Ref<Pickup>> _activePickups;
    std::vector<Ref<IHintableTarget>> _pickupHints;
    bool _dishwasherHinted = false;
    Ref<Breakable> _breakable;
    bool _isSubscribedToDistanceCheck = false;
    bool _isTaskCompleted = false;
};

}  // namespace fernwick
