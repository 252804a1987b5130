#include "game/quests/tasks/CleanGraffityTask.h"

#include "game/actors/framework/Actor.h"
#include "game/messes/graffiti/Graffity.h"
#include "game/messes/graffiti/GraffityLogic.h"

namespace fernwick {

void CleanGraffityTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_graffityLogic, _actor);
}

void CleanGraffityTask::InitializeTask() {
    _targetGraffity = _graffityLogic->FindUseablGraffityForActor(_actor->MoveableTransform().Position());
    if (_targetGraffity) {
        _graffityLogic->SpawnGraffity(_targetGraffity);
    } else if (!std::exchange(_warned, true)) {
        Log::Warning("{} finds no graffito to bring out; any that is painted over will do", Owner().Path());
    }
}

void CleanGraffityTask::ActivateTask() {
    if (_targetGraffity && _targetGraffity->FullyPainted()) {
        CompleteTask();
        return;
    }
    SubscribeToAllGraffities();
    if (!_targetGraffity) return;
    MoveHint(_hinted, _targetGraffity, _targetGraffity->HintOffset(), true);
}

void CleanGraffityTask::SubscribeToAllGraffities() {
    if (std::exchange(_isSubscribedToGraffities, true)) return;
    for (const Ref<Graffity>& graffity : _graffityLogic->Graffities()) {
        if (graffity) graffity->OnCompleteHint.Add(this, &CleanGraffityTask::OnAnyGraffityCleaned);
    }
}

void CleanGraffityTask::UnsubscribeFromAllGraffities() {
    if (!std::exchange(_isSubscribedToGraffities, false)) return;
    for (const Ref<Graffity>& graffity : _graffityLogic->Graffities()) {
        if (graffity) graffity->OnCompleteHint.Remove(this, &CleanGraffityTask::OnAnyGraffityCleaned);
    }
}

void CleanGraffityTask::Quiet() {
    UnsubscribeFromAllGraffities();
    ReleaseHint(std::exchange(_hinted, nullptr));
}

void CleanGraffityTask::CompleteTask() {
    Quiet();
    RaiseCompleted();
}

}  // namespace fernwick
