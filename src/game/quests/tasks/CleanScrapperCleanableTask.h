#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class ScrapperCleanablesContainer;
class ScrapperCleanablesLogic;
class ScrapperCleanblesManager;

/// Done when a patch of gum, or of chocolate, is scraped off: it brings out the free one nearest the giver and marks
/// it, but any of the family will do. Where there is none to bring out it says so once and marks nothing.
class CleanScrapperCleanableTask final : public QuestTask {
public:
    static void Describe(Schema<CleanScrapperCleanableTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { Quiet(); }
    void CompleteTask() override;
    void ReleaseTask() override { Quiet(); }

    const Ref<ScrapperCleanablesContainer>& TargetGum() const { return _targetGum; }

private:
    void Inject(Container& services) override;
    void ActivateTask();
    void SubscribeToAllContainers();
    void UnsubscribeFromAllContainers();
    void OnAnyContainerCleaned() { CompleteTask(); }
    void Quiet();

    Ref<ScrapperCleanblesManager> _scrapperCleanablesManager;
    Ref<Actor> _actor;
    Ref<ActorWorldPoints> _worldPoints;
    bool _isChocolate = false;

    Ref<ScrapperCleanablesLogic> _scrapperCleanablesLogic;
    Ref<ScrapperCleanablesContainer> _targetGum;
    Ref<IHintableTarget> _hinted;
    bool _isSubscribedToContainers = false;
    bool _warned = false;
};

}  // namespace fernwick
