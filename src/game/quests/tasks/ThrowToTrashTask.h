#pragma once

#include <unordered_set>

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class DistanceCheckAgent;
class PickupsLogic;
class TrashCan;

/// Done when enough items of the chosen kinds (any, if none) have gone into the rubbish bin. Each trip of an item
/// counts once, so one taken out again, or back from its respawn, counts again; the items found at the launch are
/// marked while the hand is empty, and the bin while it holds one of them.
class ThrowToTrashTask final : public QuestTask {
public:
    static void Describe(Schema<ThrowToTrashTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void Inject(Container& services) override;
    void Discover();
    void PreCountAlreadyInsideTrashArea();
    void OnAgentEnteredTrashArea(DistanceCheckAgent& agent);
    void OnAnyPickupGrabbed(Pickup& pickup);
    void OnPickupGrabbed();
    void OnPickupUngrabbed();
    void OnPickupRespawnAnimationEnd(Pickup& pickup);
    bool IsDone() const { return SubTaskCompletedCount() >= TaskData().SubTaskCount; }
    bool IsAnyActivePickupGrabbed() const;
    void ListenToPickup(Pickup& pickup, bool on);
    void Subscribe();
    void Unsubscribe();
    void SubscribeToRespawns();
    void UnsubscribeFromRespawns();
    void RefreshHints();
    void ReleaseAllHints();

    std::vector<PickupTypes> _pickupTypes;  ///< Empty: any.
    bool _findInactiveSurfaces = false;

    Ref<TrashCan> _trashCan;
    Ref<PickupsLogic> _pickupsLogic;

    std::vector<Ref<IHintableTarget>> _activeHintTargets;  ///< Beside `_activePickups`, one for one.
    std::vector<Ref<Pickup>> _activePickups;
    std::unordered_set<Ref<Pickup>> _countedPickups;  ///< Those counted on their present trip.
    std::vector<Ref<Pickup>> _discoveredPickups;
    std::vector<Ref<IHintableTarget>> _pickupHints;
    bool _isCanHinted = false;
    bool _isSubscribedToTrashCan = false;
    bool _isSubscribedToRespawns = false;
};

}  // namespace fernwick
