/*
 * Watches the trash fires through two events: one for a fire going out, heard while the task is
 * shown and unfinished, and one for a fire being reset, heard until ReleaseTask. Both handlers
 * recount the fires that are out and rebuild the hints, except when the last fire goes out, which
 * completes the task. Hints and extinguish listeners are made and dropped together, one of each
 * per burning fire.
 */
#include "game/quests/tasks/ExtinguishFireTask.h"

#include "game/messes/fires/TrashFireLogic.h"

namespace fernwick {

using Self = ExtinguishFireTask;

void ExtinguishFireTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_trashFireLogic);
}

// Copies the list once per launch; the methods below work on this list, while the test for
// completion asks the logic itself.
void ExtinguishFireTask::InitializeTask() { _trashFires = _trashFireLogic->TrashFires(); }

void ExtinguishFireTask::StartTask() {
    SubscribeToFireEvents();
    SubscribeAndCreateHintsForBurningFires();
}

void ExtinguishFireTask::ShowTask() {
    SubscribeToFireEvents();
    Refresh();
}

void ExtinguishFireTask::HideTask() {
    // The reset listeners stay on, so a fire that flares up while the task is hidden still
    // corrects the count.
    UnsubscribeOnCompleteHint();
    ReleaseAllHints();
}

// The fires' resets are still listened to: one that flares up takes the completion back.
void ExtinguishFireTask::CompleteTask() {
    UnsubscribeOnCompleteHint();
    ReleaseAllHints();
    RaiseCompleted();
}

void ExtinguishFireTask::ReleaseTask() {
    UnsubscribeFromFireEvents();
    UnsubscribeOnCompleteHint();
    ReleaseAllHints();
}

void ExtinguishFireTask::SubscribeToFireEvents() {
    for (const Ref<TrashFire>& fire : _trashFires) {
        if (!fire) continue;
        // Removed first, because both StartTask and ShowTask come through here and a handler added
        // twice would run twice.
        fire->OnResetFireState.Remove(this, &Self::OnFireReignited);
        fire->OnResetFireState.Add(this, &Self::OnFireReignited);
    }
}

void ExtinguishFireTask::UnsubscribeFromFireEvents() {
    for (const Ref<TrashFire>& fire : _trashFires) {
        if (fire) fire->OnResetFireState.Remove(this, &Self::OnFireReignited);
    }
}

void ExtinguishFireTask::SubscribeAndCreateHintsForBurningFires() {
    for (const Ref<TrashFire>& fire : _trashFires) {
        // Fires that are already out get neither listener nor hint.
        if (!fire || fire->IsCleared()) continue;
        fire->OnCompleteHint.Add(this, &Self::OnFireExtinguished);
        RequestHint(*fire, {0, 0.3f, 0}, true);
        _hinted.emplace_back(*fire);
    }
}

void ExtinguishFireTask::UnsubscribeOnCompleteHint() {
    for (const Ref<TrashFire>& fire : _trashFires) {
        if (fire) fire->OnCompleteHint.Remove(this, &Self::OnFireExtinguished);
    }
}

void ExtinguishFireTask::ReleaseAllHints() { ReleaseHints(_hinted); }

void ExtinguishFireTask::Refresh() {
    // Taking everything down first keeps a fire that still burns from getting a second listener or
    // a second entry in _hinted.
    UnsubscribeOnCompleteHint();
    ReleaseAllHints();
    SubscribeAndCreateHintsForBurningFires();
}

void ExtinguishFireTask::CountFiresOut() {
    // Counted from the fires themselves, not stepped up or down, so fires put out while the task
    // was hidden are included at the next count. Null entries do not count.
    SetSubTaskCompletedCount(static_cast<int>(
        std::ranges::count_if(_trashFires, [](const Ref<TrashFire>& fire) { return fire && fire->IsCleared(); })));
    OnChangeCompletedSubTasksCount(*this);
}

void ExtinguishFireTask::OnFireExtinguished() {
    if (_trashFireLogic->IsAllFiresCleared()) {
        CompleteTask();
        return;
    }
    CountFiresOut();
    Refresh();
}

void ExtinguishFireTask::OnFireReignited() {
    CountFiresOut();
    if (!IsCompleted()) {
        // A hidden task takes the new count but puts up no hints; ShowTask does that later.
        if (!IsHided()) Refresh();
        return;
    }
    OnChangeCompleteStatus(*this, false);
}

}  // namespace fernwick
