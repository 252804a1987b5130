/*
 * Declares a quest task that counts items brought into a zone. The quest drives it through the
 * overridden task methods, while private handlers take events from the pickups and from the
 * distance checks. Working state is split between the active lists, the discovered lists and the
 * set of agents already counted. The subscription and hint flags start out false, so a fresh task
 * holds no subscription and no marker.
 */
#pragma once

#include <unordered_set>

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class ZoneHintableTarget;

/// Done when enough items have been brought into a zone. While the hand is empty the items are marked; while it holds
/// one, the zone is. Each item counts once, and again after it has respawned.
class DeliverPickupToZoneTask final : public QuestTask {
public:
    static void Describe(Schema<DeliverPickupToZoneTask>& schema);

    // Registration changes nothing here, whatever the flag says.
    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

    // The span views the member vector without copying it, so it is good only until that vector
    // next changes or the task goes away.
    std::span<const Ref<Pickup>> ActivePickups() const { return _activePickups; }

private:
    void Inject(Container& services) override;
    void DiscoverPickups();
    int SeedAlreadyInZonePickups();
    void CountDelivery(size_t activeIndex);
    void OnAgentEnteredZone(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnPickupGrabbed();
    void OnPickupUngrabbed();
    void OnPickupRespawned(Pickup& pickup);
    bool IsAnyActivePickupGrabbed() const;
    // At or above the goal, so a count that overshoots still reads as done; a goal of 0 is met at
    // once, as 0 >= 0.
    bool IsDone() const { return SubTaskCompletedCount() >= TaskData().SubTaskCount; }
    void UpdateHintsForCurrentState();
    void ShowZoneHint();
    void ShowPickupHints();
    void ReleasePickupHints();
    void ReleaseZoneHint();
    void ReleaseAllHints();
    void SubscribeToPickups();
    void UnsubscribeFromAllPickups();
    void ListenToPickup(Pickup& pickup, bool on);
    void SubscribeDistanceCheck();
    void UnsubscribeDistanceCheck();
    void SubscribeToRespawns();
    void UnsubscribeFromRespawns();

    std::vector<PickupTypes> pickupTypes;  ///< Empty: the pickups tagged for quests.
    bool findInactivePickups = false;
    Ref<DistanceCheckArea> zoneArea;
    Ref<ZoneHintableTarget> zoneHintTarget;

    Ref<DistanceCheckSystem> _distanceCheckSystem;

    std::vector<Ref<Pickup>> _activePickups;
    std::vector<Ref<IHintableTarget>> _activeHintTargets;
    std::vector<Ref<DistanceCheckAgent>> _activeAgents;
    std::vector<Ref<Pickup>> _typeScanBuffer;
    // A set, so adding an agent that is already in it changes nothing.
    std::unordered_set<Ref<DistanceCheckAgent>> _countedAgents;
    std::vector<Ref<Pickup>> _discoveredPickups;
    std::vector<Ref<IHintableTarget>> _discoveredHintTargets;
    std::vector<Ref<DistanceCheckAgent>> _discoveredAgents;
    std::vector<Ref<IHintableTarget>> _pickupHints;
    bool _zoneHinted = false;
    bool _isSubscribedToDistanceCheck = false;
    bool _isSubscribedToRespawns = false;
};

}  // namespace fernwick
