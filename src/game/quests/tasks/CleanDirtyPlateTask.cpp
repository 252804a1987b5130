/*
 * Makes a clean plate dirty at launch, then marks it and listens to the plates manager for a
 * cleaning. InitializeTask chooses the plate, and ActivateTask does nothing without one. Quiet
 * undoes the listening and the marker together.
 */
#include "game/quests/tasks/CleanDirtyPlateTask.h"

#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"

namespace fernwick {

void CleanDirtyPlateTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_dirtyPlatesManager);
}

void CleanDirtyPlateTask::InitializeTask() {
    _targetPlate = _dirtyPlatesManager->FindCleanPlateForTask();
    // With no clean plate to be had, the target stays empty, so later activations neither listen
    // nor mark anything.
    if (!_targetPlate) {
        Log::Warning("CleanDirtyPlateTask: No clean plate found for task.");
        return;
    }
    _dirtyPlatesManager->MakeDirtyForTask(*_targetPlate);
}

// Whether the plate was cleaned meanwhile is not asked: only a cleaning heard while the task runs counts.
void CleanDirtyPlateTask::ActivateTask() {
    if (!_targetPlate) return;
    SubscribeToPlates();
    CreateHintTargetFor();
}

void CleanDirtyPlateTask::SubscribeToPlates() {
    // The flag turns repeated activation into a no-op; the Remove before the Add also keeps the
    // handler single if it was somehow left on.
    if (std::exchange(_isSubscribedToPlates, true)) return;
    _dirtyPlatesManager->OnAnyPlateCleaned.Remove(this, &CleanDirtyPlateTask::OnAnyPlateCleaned);
    _dirtyPlatesManager->OnAnyPlateCleaned.Add(this, &CleanDirtyPlateTask::OnAnyPlateCleaned);
}

void CleanDirtyPlateTask::UnsubscribeFromPlates() {
    if (!std::exchange(_isSubscribedToPlates, false)) return;
    // The manager is tested because the reference may be empty by the time the task lets go.
    if (_dirtyPlatesManager)
        _dirtyPlatesManager->OnAnyPlateCleaned.Remove(this, &CleanDirtyPlateTask::OnAnyPlateCleaned);
}

void CleanDirtyPlateTask::CreateHintTargetFor() {
    MoveHint(_hinted, _targetPlate ? _targetPlate->GetPlate() : nullptr, {0, 0.3f, 0}, false);
}

// Empties _hinted as it hands the hint back, so a second call has no old target to release.
void CleanDirtyPlateTask::ReleaseHintable() { ReleaseHint(std::exchange(_hinted, nullptr)); }

void CleanDirtyPlateTask::Quiet() {
    UnsubscribeFromPlates();
    ReleaseHintable();
}

void CleanDirtyPlateTask::CompleteTask() {
    // The report comes before the clearing up, so whoever reacts to it runs while the subscription
    // and the marker are still in place.
    RaiseCompleted();
    Quiet();
}

}  // namespace fernwick
