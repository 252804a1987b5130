/*
 * Freezes a tutorial button or lever by switching off its physics body until the task that needs
 * it starts. The routine begun for the lock first rules out the cases where that start would not
 * come, then finds the body through the tag, disables it and listens for the task. OnTaskStarted
 * ends the listening and gives the body back.
 */
#include "game/quests/locks/TutorialArticulationLock.h"

#include "engine/physics/ArticulationBody.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/core/QuestTask.h"
#include "game/quests/tags/HintableTag.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

using Self = TutorialArticulationLock;

void TutorialArticulationLock::Describe(Schema<TutorialArticulationLock>& schema) {
    schema.Required("activatorTag", &Self::_activatorTag).Required("activationTask", &Self::_activationTask);
}

void TutorialArticulationLock::Inject(Container& services) { services.Fill(_questSystem); }

Routine TutorialArticulationLock::LockRoutine() {
    // The giver and its quests settle in the first frame.
    co_await NextFrame();
    if (_questSystem->IsTutorialFullyComplete()) co_return;
    // A task whose quest is saved done never starts again, and would leave the control frozen for good.
    const Ref<Quest> quest = _activationTask->GetComponentInParent<Quest>();
    if (quest && quest->IsComplete()) co_return;
    const auto found = Utilities::FindObjectsByTag(std::span(&_activatorTag, 1), false);
    const Ref<ArticulateActivatorHintableTag> tag =
        found.empty() ? nullptr : found.front()->GetComponent<ArticulateActivatorHintableTag>();
    // A missing object, tag component or activator each ends as a null body, so one check below
    // covers them all.
    _articulationBody = tag && tag->ArticulateActivator() ? tag->ArticulateActivator()->Body() : nullptr;
    if (!_articulationBody) {
        Log::Warning("{} finds no button or lever tagged {} to hold", Owner().Path(), _activatorTag.type->Name());
        co_return;
    }
    _articulationObjectActivityController = _articulationBody->GetComponentInParent<ObjectActivityController>();
    // The start is what thaws the control, so a task already started or completed must leave it as
    // it is.
    if (_activationTask->IsStarted() || _activationTask->IsCompleted()) co_return;
    _articulationBody->SetEnabled(false);
    // The controller is told to leave the body alone for as long as it is held; OnTaskStarted
    // hands it back.
    if (_articulationObjectActivityController)
        _articulationObjectActivityController->SetNeedToManipulatePhysicsBody(false);
    _activationTask->OnStarted.Add(this, &Self::OnTaskStarted);
    _subscribed = true;
}

void TutorialArticulationLock::OnTaskStarted() {
    Free();
    if (_articulationBody) _articulationBody->SetEnabled(true);
    if (_articulationObjectActivityController)
        _articulationObjectActivityController->SetNeedToManipulatePhysicsBody(true);
}

// Ends only the listening; the body is switched on in OnTaskStarted. Clearing the flag makes a
// repeat call harmless, as when OnDisable follows a task that has started.
void TutorialArticulationLock::Free() {
    if (!std::exchange(_subscribed, false) || !_activationTask) return;
    _activationTask->OnStarted.Remove(this, &Self::OnTaskStarted);
}

void TutorialArticulationLock::OnDisable() { Free(); }

}  // namespace fernwick
