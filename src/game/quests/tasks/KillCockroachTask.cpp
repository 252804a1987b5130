/*
 * Counts cockroach kills reported by the cockroaches logic and marks the living ones nearest to
 * the quest's actor. Each kill or spawn heard rebuilds the hints from scratch, so the marks follow
 * the current distances and the number still wanted. Hiding the task stops both listeners: kills
 * made meanwhile do not count, and ShowTask picks its targets anew.
 */
#include "game/quests/tasks/KillCockroachTask.h"

#include "game/actors/framework/Actor.h"
#include "game/messes/cockroaches/CockroachesLogic.h"

namespace fernwick {

using Self = KillCockroachTask;

void KillCockroachTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_cockroachesLogic, _actor);
}

void KillCockroachTask::InitializeTask() {
    // Only for what it brings out: the task marks its own.
    _cockroachesLogic->FindUseableCockroachForActor(&_actor->Owner(), TaskData().SubTaskCount);
}

void KillCockroachTask::StartTask() {
    // A count that already meets the goal completes the task before any listener or hint is set
    // up.
    if (SubTaskCompletedCount() >= TaskData().SubTaskCount) {
        CompleteTask();
        return;
    }
    SubscribeToHub();
    CreateHints();
}

void KillCockroachTask::ShowTask() {
    SubscribeToHub();
    CreateHints();
}

void KillCockroachTask::HideTask() {
    UnsubscribeFromHub();
    ReleaseHints();
}

void KillCockroachTask::ReleaseTask() {
    UnsubscribeFromHub();
    ReleaseHints();
}

void KillCockroachTask::CompleteTask() {
    UnsubscribeFromHub();
    ReleaseHints();
    RaiseCompleted();
}

void KillCockroachTask::SubscribeToHub() {
    // The flag is read and set in one step, so StartTask and ShowTask can both call this and still
    // add each handler once.
    if (std::exchange(_isSubscribedToHub, true)) return;
    _cockroachesLogic->OnCockroachKilled.Add(this, &Self::OnCockroachKilled);
    _cockroachesLogic->OnCockroachSpawned.Add(this, &Self::OnCockroachSpawned);
}

void KillCockroachTask::UnsubscribeFromHub() {
    if (!std::exchange(_isSubscribedToHub, false)) return;
    _cockroachesLogic->OnCockroachKilled.Remove(this, &Self::OnCockroachKilled);
    _cockroachesLogic->OnCockroachSpawned.Remove(this, &Self::OnCockroachSpawned);
}

void KillCockroachTask::OnCockroachKilled() {
    // The count is raised before CreateHints runs, which works out from it how many marks are left
    // to give.
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    OnChangeCompletedSubTasksCount(*this);
    if (SubTaskCompletedCount() >= TaskData().SubTaskCount) {
        CompleteTask();
    } else {
        CreateHints();
    }
}

void KillCockroachTask::OnCockroachSpawned() {
    if (SubTaskCompletedCount() < TaskData().SubTaskCount) CreateHints();
}

void KillCockroachTask::CreateHints() {
    // The old marks go first even if none are needed any more, so an early return leaves nothing
    // marked.
    ReleaseHints();
    const int remaining = TaskData().SubTaskCount - SubTaskCompletedCount();
    if (remaining < 1) return;
    const Vec3 giver = _actor->Owner().Position();
    std::vector<Ref<Cockroach>> living = _cockroachesLogic->GetAllActiveAliveCockroaches();
    // Squared distance gives the same order without a square root, and the stable sort keeps
    // equally distant ones in the order they came.
    std::ranges::stable_sort(living, {}, [&](const Ref<Cockroach>& cockroach) {
        return DistanceSquared(cockroach->Owner().Position(), giver);
    });
    // With a goal of 5, 3 killed and 4 alive, the nearest 2 are kept. Taking the smaller number
    // keeps the resize from growing the list with null entries.
    living.resize(std::min(living.size(), static_cast<size_t>(remaining)));
    for (const Ref<Cockroach>& cockroach : living) {
        if (!cockroach || cockroach->IsKilled()) continue;
        RequestHint(*cockroach, cockroach->HintOffset(), false);
        _hinted.push_back(cockroach);
    }
}

void KillCockroachTask::ReleaseHints() {
    for (const Ref<Cockroach>& cockroach : _hinted) {
        if (cockroach) ReleaseHint(Ref<IHintableTarget>(cockroach.Get()));
    }
    _hinted.clear();
}

}  // namespace fernwick
