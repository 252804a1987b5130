/*
 * Picks a stain for the giver and marks it, yet listens to all stains of the same kind. The search
 * runs at launch and again in ActivateTask if it found nothing. Hiding, completion and release go
 * through Quiet, which takes off listeners and marker together.
 */
#include "game/quests/tasks/CleanDirtTask.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

void CleanDirtTask::Describe(Schema<CleanDirtTask>& schema) {
    schema.Extends<QuestTask>().Field("dirtType", &CleanDirtTask::_dirtType);
}

void CleanDirtTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_dirtsLogic, _actor, _bodyReferences);
}

void CleanDirtTask::TryFindAndSpawnTargetDirt() {
    // The rooms the giver stands in are searched first.
    const Ref<DistanceCheckAgent> agent = _bodyReferences ? _bodyReferences->DistanceCheckAgent() : nullptr;
    // Without body references or an agent the list of areas is empty, and the search has only
    // position and kind to go by.
    _targetDirt = _dirtsLogic->FindOrReclaimDirtForActor(_actor->MoveableTransform().Position(), _dirtType,
                                                         agent ? agent->AreaTypes() : std::span<const AreaZoneType>{});
    if (_targetDirt) {
        _dirtsLogic->SpawnDirt(_targetDirt);
    } else {
        Log::Error("{} finds no stain of the kind {} to bring out", Owner().Path(), EnumName(_dirtType));
    }
}

void CleanDirtTask::ActivateTask() {
    if (!_targetDirt) TryFindAndSpawnTargetDirt();
    if (!_targetDirt) {
        // With no stain to mark, the task still listens, so cleaning any listed stain of the kind
        // can complete it.
        SubscribeToAllDirts();
        return;
    }
    // Catches a target cleaned while the task was hidden and heard nothing.
    if (_targetDirt->IsCleared()) {
        CompleteTask();
        return;
    }
    SubscribeToAllDirts();
    MoveHint(_hinted, _targetDirt, {0, 0.3f, 0}, false);
}

// Covers the stains listed at this moment; the flag keeps repeated calls from adding the handler
// twice. A stain listed later is heard only after a hide and show.
void CleanDirtTask::SubscribeToAllDirts() {
    if (std::exchange(_isSubscribedToDirts, true)) return;
    for (const Ref<Dirt>& dirt : _dirtsLogic->Dirts()) {
        if (dirt && dirt->GetDirtType() == _dirtType) dirt->OnCompleteHint.Add(this, &CleanDirtTask::OnAnyDirtCleaned);
    }
}

void CleanDirtTask::UnsubscribeFromAllDirts() {
    if (!std::exchange(_isSubscribedToDirts, false)) return;
    for (const Ref<Dirt>& dirt : _dirtsLogic->Dirts()) {
        // The kind is not tested here: removal is tried on every listed stain, which includes
        // those that never had the handler.
        if (dirt) dirt->OnCompleteHint.Remove(this, &CleanDirtTask::OnAnyDirtCleaned);
    }
}

void CleanDirtTask::Quiet() {
    UnsubscribeFromAllDirts();
    ReleaseHint(std::exchange(_hinted, nullptr));
}

void CleanDirtTask::CompleteTask() {
    // Goes first, so that another stain cleaned during the report cannot complete the task again.
    Quiet();
    RaiseCompleted();
}

}  // namespace fernwick
