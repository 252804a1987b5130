/*
 * Chooses one graffito to mark but listens to all those the logic lists, so painting over another
 * completes the task as well. InitializeTask picks the target, ActivateTask completes at once or
 * subscribes and marks, and Quiet undoes both the subscriptions and the hint.
 */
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
    const Vec3 giver = _actor->MoveableTransform().Position();
    _targetGraffity = _graffityLogic->FindUseablGraffityForActor(giver);
    if (_targetGraffity) {
        _graffityLogic->SpawnGraffity(_targetGraffity);
        return;
    }
    // Every wall is tagged already, as once the guests have been at them: the nearest tag on show is the one to go.
    float least = Infinity;
    for (const Ref<Graffity>& graffity : _graffityLogic->Graffities()) {
        if (!graffity || !graffity->Owner().IsActive() || !graffity->IsInitialized() || graffity->FullyPainted())
            continue;
        const float distance = Distance(graffity->Owner().Position(), giver);
        // An equal distance does not replace the earlier find: distances of 5, 3 and 3 leave the
        // second graffito as the target.
        if (distance >= least) continue;
        _targetGraffity = graffity;
        least = distance;
    }
    // The flag is touched only when there is no target, so a successful search does not use up the
    // one warning.
    if (!_targetGraffity && !std::exchange(_warned, true))
        Log::Warning("{} finds no graffito to bring out or to paint over; any that is painted over will do",
                     Owner().Path());
}

void CleanGraffityTask::ActivateTask() {
    if (_targetGraffity && _targetGraffity->FullyPainted()) {
        CompleteTask();
        return;
    }
    SubscribeToAllGraffities();
    // The subscriptions are made before this return, so a task with nothing to mark can still be
    // completed.
    if (!_targetGraffity) return;
    MoveHint(_hinted, _targetGraffity, _targetGraffity->HintOffset(), true);
}

void CleanGraffityTask::SubscribeToAllGraffities() {
    // Start and show both lead here; the flag keeps the second from adding the listeners again.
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
    // Listeners go first, so nothing that happens during RaiseCompleted can complete the task
    // again through them.
    Quiet();
    RaiseCompleted();
}

}  // namespace fernwick
