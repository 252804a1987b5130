#pragma once

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class ArticulateActivator;
class ArticulateActivatorHintableTag;

/// Done when any one of the tagged buttons, levers or sliders is pressed while the task is on.
class ActivateArticulationTask final : public QuestTask {
public:
    static void Describe(Schema<ActivateArticulationTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void CreateHints();
    void ReleaseHintable();
    void Listen(bool on);
    void OnActivatorPressed() { CompleteTask(); }

    std::vector<TypeReference> _activatorTypes;
    bool _findInactiveSurfaces = false;

    std::vector<Ref<ArticulateActivatorHintableTag>> _activatorTags;
    std::vector<Ref<ArticulateActivator>> _activators;
    std::vector<Ref<IHintableTarget>> _hinted;
};

}  // namespace fernwick
