/*
 * Finds the tagged controls once, then waits for a press on any of them. InitializeTask fills the
 * lists that hinting and listening walk through, so it has to run before StartTask or ShowTask.
 * Hiding takes away both the markers and the listeners, and showing puts them back. Completion and
 * release clear up the same two things, but only completion reports the task as done.
 */
#include "game/quests/tasks/ActivateArticulationTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/quests/tags/HintableTag.h"

namespace fernwick {

using Self = ActivateArticulationTask;

void ActivateArticulationTask::Describe(Schema<ActivateArticulationTask>& schema) {
    schema.Extends<QuestTask>()
        .Required("activatorTypes", &Self::_activatorTypes)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces);
}

// Both lists are emptied first, so a second launch does not keep controls of the first. They are
// filled in step: the tags serve the hints, the activators serve the listening.
void ActivateArticulationTask::InitializeTask() {
    _activatorTags.clear();
    _activators.clear();
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(_activatorTypes, _findInactiveSurfaces)) {
        const Ref<ArticulateActivatorHintableTag> tag = object->GetComponent<ArticulateActivatorHintableTag>();
        // A control tagged otherwise cannot be pressed here.
        if (!tag || !tag->ArticulateActivator()) {
            Log::Warning("{} is tagged for a quest but is not a button, lever or slider", object->Path());
            continue;
        }
        _activatorTags.push_back(tag);
        _activators.push_back(tag->ArticulateActivator());
    }
}

// A control that is already on counts as pressed, so the task can end here without a marker ever
// being asked for. With no controls found, any_of is false and the task waits.
void ActivateArticulationTask::StartTask() {
    if (std::ranges::any_of(_activators,
                            [](const Ref<ArticulateActivator>& each) { return each && each->CurrentState(); })) {
        CompleteTask();
        return;
    }
    CreateHints();
    Listen(true);
}

// Old markers go first, so showing twice does not double them. CurrentState is not read here: a
// control switched on while the task was hidden does not complete it.
void ActivateArticulationTask::ShowTask() {
    ReleaseHintable();
    CreateHints();
    Listen(true);
}

void ActivateArticulationTask::HideTask() {
    ReleaseHintable();
    Listen(false);
}

void ActivateArticulationTask::CompleteTask() {
    // Markers and listeners go before the report, so a press made while others react to the
    // completion is no longer heard.
    ReleaseHintable();
    Listen(false);
    RaiseCompleted();
}

void ActivateArticulationTask::ReleaseTask() {
    Listen(false);
    ReleaseHintable();
}

void ActivateArticulationTask::CreateHints() {
    for (const Ref<ArticulateActivatorHintableTag>& tag : _activatorTags) {
        if (!tag) continue;
        RequestHint(*tag, {0, 0.2f, 0}, true);
        // Remembers what was asked for, so that ReleaseHintable gives back those hints even if a
        // tag has gone since.
        _hinted.emplace_back(*tag);
    }
}

void ActivateArticulationTask::ReleaseHintable() { ReleaseHints(_hinted); }

// Taken off before it is put on, so that a control shown twice still completes the task once.
void ActivateArticulationTask::Listen(bool on) {
    for (const Ref<ArticulateActivator>& activator : _activators) {
        if (!activator) continue;
        activator->OnPress.Remove(this, &Self::OnActivatorPressed);
        if (on) activator->OnPress.Add(this, &Self::OnActivatorPressed);
    }
}

}  // namespace fernwick
