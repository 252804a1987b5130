/*
 * Ties the task to a single tagged stain, found when the quest is registered. InitializeTask
 * brings that stain out, and ActivateTask, shared by start and show, marks it and listens for its
 * cleaning. Without a stain these steps return early, so OnRegisterQuest has to come first.
 */
#include "game/quests/tasks/CleanDirtByTagTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/messes/dirt/DirtsLogic.h"

namespace fernwick {

void CleanDirtByTagTask::Describe(Schema<CleanDirtByTagTask>& schema) {
    schema.Extends<QuestTask>()
        .Required("dirtTagType", &CleanDirtByTagTask::_dirtTagType)
        .Field("findInactive", &CleanDirtByTagTask::_findInactive);
}

void CleanDirtByTagTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_dirtsLogic);
}

void CleanDirtByTagTask::OnRegisterQuest(bool isCompleted) {
    const auto found = Utilities::FindObjectsByTag(std::span(&_dirtTagType, 1), _findInactive);
    if (found.empty()) {
        Log::Warning("[CleanDirtByTagTask] No dirt found for tag '{}'; task is inactive.", _dirtTagType.type->Name());
        return;
    }
    // Only the first object found is used. It may carry no Dirt, which leaves the target empty
    // just as an empty search does.
    _targetDirt = found.front()->GetComponent<Dirt>();
    // For a quest already completed, the stain is switched off so that it does not turn up again.
    if (isCompleted && _targetDirt) _targetDirt->Owner().SetActive(false);
}

void CleanDirtByTagTask::InitializeTask() {
    if (!_targetDirt) return;
    _targetDirt->Owner().SetActive(true);
    // A stain kept out of the rooms' own turns has nobody else to put it on show.
    if (std::ranges::count(_dirtsLogic->GetAllNonActiveDirts(), _targetDirt) > 0) {
        _dirtsLogic->SpawnDirt(_targetDirt);
    } else if (!_targetDirt->IsInitialized()) {
        // Only for a stain that is not among the inactive ones and was not set up before, so a
        // second launch does not repeat it.
        _targetDirt->Initialize();
    }
}

void CleanDirtByTagTask::ActivateTask() {
    if (!_targetDirt) return;
    // Hiding takes the listener off, so a cleaning done meanwhile is caught here when the task is
    // shown.
    if (_targetDirt->IsCleared()) {
        CompleteTask();
        return;
    }
    CreateHintTargetFor();
}

void CleanDirtByTagTask::CreateHintTargetFor() {
    // Drops the earlier hint and handler first; otherwise start followed by show would leave two
    // of each.
    ReleaseHintable();
    RequestHint(*_targetDirt, {0, 0.3f, 0}, false);
    _targetDirt->OnCompleteHint.Add(this, &CleanDirtByTagTask::OnHintableTargetComplete);
    _isHinted = true;
}

void CleanDirtByTagTask::ReleaseHintable() {
    // Clearing the flag first makes repeated calls harmless, and a stain that has gone is not
    // touched.
    if (!std::exchange(_isHinted, false) || !_targetDirt) return;
    _targetDirt->OnCompleteHint.Remove(this, &CleanDirtByTagTask::OnHintableTargetComplete);
    ReleaseHint(Ref<IHintableTarget>(*_targetDirt));
}

void CleanDirtByTagTask::CompleteTask() {
    RaiseCompleted();
    ReleaseHintable();
}

}  // namespace fernwick
