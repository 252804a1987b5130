#pragma once

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Dirt;
class DirtsLogic;

/// Done when one stain, marked by a tag, is cleaned. The quest brings it out, and once the quest is done it stays
/// away.
class CleanDirtByTagTask final : public QuestTask {
public:
    static void Describe(Schema<CleanDirtByTagTask>& schema);

    void OnRegisterQuest(bool isCompleted) override;
    void InitializeTask() override;
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { ReleaseHintable(); }
    void CompleteTask() override;
    void ReleaseTask() override { ReleaseHintable(); }

private:
    void Inject(Container& services) override;
    void ActivateTask();
    void CreateHintTargetFor();
    void ReleaseHintable();
    void OnHintableTargetComplete() { CompleteTask(); }

    TypeReference _dirtTagType;  ///< The tag of the stain.
    bool _findInactive = false;  ///< Stains that are hidden count in the search.

    Ref<DirtsLogic> _dirtsLogic;

    Ref<Dirt> _targetDirt;
    bool _isHinted = false;
};

}  // namespace fernwick
