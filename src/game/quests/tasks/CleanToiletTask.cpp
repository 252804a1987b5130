/*
 * Collects the toilets that carry the configured tags, marks one of them and completes when any of
 * those collected reports its hint complete. InitializeTask must run before the others, since it
 * fills the list that the subscriptions walk and chooses the target. Hiding and releasing drop the
 * listeners and the hint, and showing puts them back.
 */
#include "game/quests/tasks/CleanToiletTask.h"

#include "engine/base/Random.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/messes/toilets/Toilet.h"

namespace fernwick {

void CleanToiletTask::Describe(Schema<CleanToiletTask>& schema) {
    schema.Extends<QuestTask>()
        .Required("toiletTypes", &CleanToiletTask::_toiletTypes)
        .Field("findInactiveSurfaces", &CleanToiletTask::_findInactiveSurfaces);
}

void CleanToiletTask::InitializeTask() {
    // Emptied first, so that initializing again does not list the same toilets twice.
    _matchingToilets.clear();
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(_toiletTypes, _findInactiveSurfaces)) {
        if (!object) continue;
        if (const Ref<Toilet> toilet = object->GetComponent<Toilet>()) _matchingToilets.push_back(toilet);
    }
    if (_matchingToilets.empty()) {
        Log::Warning("CleanToiletTask: No toilets found in scene.");
        return;
    }
    _targetToilet = SelectTargetToilet();
}

// A soiled one if there is any, each as likely as the next.
Ref<Toilet> CleanToiletTask::SelectTargetToilet() const {
    std::vector<Ref<Toilet>> unclean;
    std::vector<Ref<Toilet>> live;
    for (const Ref<Toilet>& toilet : _matchingToilets) {
        if (!toilet) continue;
        live.push_back(toilet);
        if (!toilet->IsCleaned()) unclean.push_back(toilet);
    }
    // The draw serves as an index, so it has to stay below the size passed as its upper end: 3
    // soiled toilets allow 0, 1 and 2.
    if (!unclean.empty()) return unclean[static_cast<size_t>(Random::Range(0, static_cast<int>(unclean.size())))];
    Log::Warning("CleanToiletTask: No unclean toilets found. Selecting random available toilet.");
    // The list can hold references that have gone empty; if all have, there is no target.
    if (live.empty()) return nullptr;
    return live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))];
}

void CleanToiletTask::StartTask() {
    // Without a target there is nothing to wait for, so the task completes at once and does not
    // hold up the quest.
    if (!_targetToilet) {
        Log::Warning("CleanToiletTask: Target toilet is not assigned.");
        CompleteTask();
        return;
    }
    if (_targetToilet->IsCleaned()) {
        CompleteTask();
        return;
    }
    SubscribeToToilets();
    CreateHintTargetFor();
}

void CleanToiletTask::ShowTask() {
    // With no target nothing is marked or listened to; completing in that case is left to
    // StartTask.
    if (!_targetToilet) return;
    SubscribeToToilets();
    CreateHintTargetFor();
}

void CleanToiletTask::SubscribeToToilets() {
    if (std::exchange(_isSubscribedToToilets, true)) return;
    for (const Ref<Toilet>& toilet : _matchingToilets) {
        if (!toilet) continue;
        // Removing first leaves one listener per toilet even if the list holds the same one twice.
        toilet->OnCompleteHint.Remove(this, &CleanToiletTask::OnAnyToiletCleaned);
        toilet->OnCompleteHint.Add(this, &CleanToiletTask::OnAnyToiletCleaned);
    }
}

void CleanToiletTask::UnsubscribeFromToilets() {
    if (!std::exchange(_isSubscribedToToilets, false)) return;
    for (const Ref<Toilet>& toilet : _matchingToilets) {
        if (toilet) toilet->OnCompleteHint.Remove(this, &CleanToiletTask::OnAnyToiletCleaned);
    }
}

void CleanToiletTask::CreateHintTargetFor() {
    // The offset is read only from a live target; the zero vector just fills the argument
    // otherwise.
    MoveHint(_hinted, _targetToilet, _targetToilet ? _targetToilet->HintOffset() : Vec3(), false);
}

void CleanToiletTask::ReleaseHintable() { ReleaseHint(std::exchange(_hinted, nullptr)); }

void CleanToiletTask::Quiet() {
    UnsubscribeFromToilets();
    ReleaseHintable();
}

// It stops listening before it says so, so that a toilet cleaned again meanwhile cannot complete it twice.
void CleanToiletTask::CompleteTask() {
    UnsubscribeFromToilets();
    RaiseCompleted();
    ReleaseHintable();
}

}  // namespace fernwick
