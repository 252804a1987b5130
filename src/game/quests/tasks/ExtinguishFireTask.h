#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class TrashFire;
class TrashFireLogic;

/// Done when every trash fire is out. While shown it marks each one that burns and counts those that are out; a fire
/// that flares up again once it is done takes the completion back, so that the quest returns to it.
class ExtinguishFireTask final : public QuestTask {
public:
    static void Describe(Schema<ExtinguishFireTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void Inject(Container& services) override;
    void SubscribeToFireEvents();
    void UnsubscribeFromFireEvents();
    void SubscribeAndCreateHintsForBurningFires();
    void UnsubscribeOnCompleteHint();
    void ReleaseAllHints();
    void Refresh();
    void CountFiresOut();
    void OnFireExtinguished();
    void OnFireReignited();

    Ref<TrashFireLogic> _trashFireLogic;
    std::vector<Ref<TrashFire>> _trashFires;
    std::vector<Ref<IHintableTarget>> _hinted;
};

}  // namespace fernwick
