#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class WorldButton;
class WorldButtonHintableTarget;

/// Done when its button in the world is tapped, once the task has started, even while it is hidden.
class PressButtonTask final : public QuestTask {
public:
    static void Describe(Schema<PressButtonTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override { CreateHintTargetFor(); }
    void ShowTask() override { CreateHintTargetFor(); }
    void HideTask() override { ReleaseHintable(); }
    void CompleteTask() override;
    void ReleaseTask() override;
    /// For a scene event to call.
    void OnActivatorPressed() { CompleteTask(); }

private:
    void OnPress();
    void ListenToButton(bool on);
    void CreateHintTargetFor();
    void ReleaseHintable();

    Ref<WorldButton> button;
    Ref<WorldButtonHintableTarget> hintable;

    bool _isHinted = false;
};

}  // namespace fernwick
