#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class DirtyPlateController;
class DirtyPlatesManager;

/// Done when a dirty plate is cleaned: at the launch it dirties a clean plate and marks it, but any plate cleaned will
/// do. With no clean plate to dirty it says so and waits for good.
class CleanDirtyPlateTask final : public QuestTask {
public:
    static void Describe(Schema<CleanDirtyPlateTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { Quiet(); }
    void CompleteTask() override;
    void ReleaseTask() override { Quiet(); }

    const Ref<DirtyPlateController>& TargetPlate() const { return _targetPlate; }

private:
    void Inject(Container& services) override;
    void ActivateTask();
    void SubscribeToPlates();
    void UnsubscribeFromPlates();
    void OnAnyPlateCleaned() { CompleteTask(); }
    void CreateHintTargetFor();
    void ReleaseHintable();
    void Quiet();

    Ref<DirtyPlatesManager> _dirtyPlatesManager;

    Ref<DirtyPlateController> _targetPlate;
    Ref<IHintableTarget> _hinted;
    bool _isSubscribedToPlates = false;
};

}  // namespace fernwick
