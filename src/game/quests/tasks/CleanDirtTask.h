#pragma once

#include "game/messes/dirt/Dirt.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class BodyReferencesModule;
class DirtsLogic;

/// Done when a stain of its kind is cleaned: it brings out the free one nearest the giver and marks it, but any of
/// the kind will do. One in the giver's own room comes first, even one already on show: a stain brought out behind
/// his wall or across the club is no mess by his counter.
class CleanDirtTask final : public QuestTask {
public:
    static void Describe(Schema<CleanDirtTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override { TryFindAndSpawnTargetDirt(); }
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { Quiet(); }
    void CompleteTask() override;
    void ReleaseTask() override { Quiet(); }

    Ref<Dirt> TargetDirt() const { return _targetDirt; }

private:
    void Inject(Container& services) override;
    void TryFindAndSpawnTargetDirt();
    void ActivateTask();
    void SubscribeToAllDirts();
    void UnsubscribeFromAllDirts();
    void OnAnyDirtCleaned() { CompleteTask(); }
    void Quiet();

    DirtType _dirtType = DirtType::Shit;

    Ref<DirtsLogic> _dirtsLogic;
    Ref<Actor> _actor;
    Ref<BodyReferencesModule> _bodyReferences;

    Ref<Dirt> _targetDirt;
    Ref<IHintableTarget> _hinted;
    bool _isSubscribedToDirts = false;
};

}  // namespace fernwick
