/*
 * Start and show share one way in, ActivateTask, while hide and release share one way out,
 * ReleaseHintable.
 */
#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class ActorFoodCrumblePoint;
class PickupPooling;

/// Done when a heap of crumbs that the quest itself scatters is vacuumed up.
class CleanFoodCrumbTask final : public QuestTask {
public:
    static void Describe(Schema<CleanFoodCrumbTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { ReleaseHintable(); }
    void CompleteTask() override;
    void ReleaseTask() override { ReleaseHintable(); }

    const Ref<ActorFoodCrumblePoint>& TargetCrumblePoint() const { return _targetCrumblePoint; }

private:
    void Inject(Container& services) override;
    void ActivateTask();
    void ForceSpawnCrumbs();
    void CreateHintTargetFor();
    void ReleaseHintable();
    void OnHintableTargetComplete() { CompleteTask(); }

    // When empty, the task's own object marks the spot.
    Ref<SceneObject> _fallbackSpawnPoint;
    std::vector<PickupTypes> _fallbackCrumbType;  ///< Those that count as crumbs.
    // The number of draws from the pool; the heap is smaller when a draw yields nothing.
    int _fallbackCrumbCount = 3;

    Ref<PickupPooling> _pickupPooling;

    Ref<ActorFoodCrumblePoint> _targetCrumblePoint;
    // Set while the hint and the completion listener are in place, so that they are withdrawn once
    // for each time they were added.
    bool _isHinted = false;
};

}  // namespace fernwick
