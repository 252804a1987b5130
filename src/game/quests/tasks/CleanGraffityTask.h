#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class Graffity;
class GraffityLogic;

/// Done when a graffito is painted over: it brings out the free one nearest the giver and marks it, but any will do.
/// Where there is none to bring out it marks the nearest on show that is not painted over yet; with none of those
/// either it says so once and marks nothing.
class CleanGraffityTask final : public QuestTask {
public:
    static void Describe(Schema<CleanGraffityTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override { ActivateTask(); }
    void ShowTask() override { ActivateTask(); }
    void HideTask() override { Quiet(); }
    void CompleteTask() override;
    void ReleaseTask() override { Quiet(); }

    const Ref<Graffity>& TargetGraffity() const { return _targetGraffity; }

private:
    void Inject(Container& services) override;
    void ActivateTask();
    void SubscribeToAllGraffities();
    void UnsubscribeFromAllGraffities();
    void OnAnyGraffityCleaned() { CompleteTask(); }
    void Quiet();

    Ref<GraffityLogic> _graffityLogic;
    Ref<Actor> _actor;

    Ref<Graffity> _targetGraffity;
    Ref<IHintableTarget> _hinted;
    bool _isSubscribedToGraffities = false;
    bool _warned = false;
};

}  // namespace fernwick
