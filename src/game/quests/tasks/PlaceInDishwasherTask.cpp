/*
 * Completes when an accepted pickup is reported inside the dishwasher's zone and takes that back
 * when one leaves. Registration finds the pickups and hides them, InitializeTask shows them and
 * resets the run, and Activate sets up listeners and hints. While the task is open, grabs and
 * releases switch the hint between the pickups and the dishwasher. _isTaskCompleted silences those
 * handlers after completion, while the zone listeners stay on to notice a pickup being taken out.
 */
#include "game/quests/tasks/PlaceInDishwasherTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/props/breakables/Breakable.h"
#include "game/quests/tags/HintableTag.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

const TypeReference PickupTagScan[] = {{&TypeOf<PickupHintableTag>()}};

}  // namespace

using Self = PlaceInDishwasherTask;

void PlaceInDishwasherTask::Describe(Schema<PlaceInDishwasherTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("pickupTypes", &Self::_pickupTypes)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces)
        .Required("areaZoneType", &Self::_areaZoneType);
}

void PlaceInDishwasherTask::Inject(Container& services) {
    QuestTask::Inject(services);
    // Without a dishwasher nothing marks it, and without the distance checks the task is never done.
    _dishwasher = services.TryResolve<Dishwasher>();
    _distanceCheckSystem = services.TryResolve<DistanceCheckSystem>();
    _dirtyPlatesManager = services.TryResolve<DirtyPlatesManager>();
}

void PlaceInDishwasherTask::OnRegisterQuest(bool isCompleted) {
    // A completed task searches for nothing and hides nothing.
    if (isCompleted) return;
    // Both lists are emptied first, since registering again would otherwise add to the old finds.
    _activeHintTargets.clear();
    _activePickups.clear();
    Discover();
    _breakable = nullptr;
    // Only the first pickup is kept from breaking; ReleaseTask lifts that again through
    // _breakable.
    if (!_activePickups.empty() && _activePickups.front()) {
        if (const Ref<Breakable> breakable = _activePickups.front()->GetComponent<Breakable>()) {
            _breakable = breakable;
            _breakable->SetCanBeBreaked(false);
        }
    }
    // Hidden until InitializeTask. The search has to come before this, as it may pass over
    // inactive objects.
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) pickup->Owner().SetActive(false);
    }
}

void PlaceInDishwasherTask::Discover() {
    // With types chosen, the pickups themselves carry the hints. Without them, tagged objects are
    // scanned and the tag carries the hint.
    if (!_pickupTypes.empty()) {
        FindPickupsByType(_pickupTypes, _activePickups);
        for (const Ref<Pickup>& pickup : _activePickups) _activeHintTargets.emplace_back(*pickup);
        return;
    }
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(PickupTagScan, _findInactiveSurfaces)) {
        if (!object) continue;
        const Ref<PickupHintableTag> tag = object->GetComponent<PickupHintableTag>();
        const Ref<Pickup> pickup = object->GetComponent<Pickup>();
        // Both components are needed, one to mark and one to grab, and a pickup already listed is
        // not added twice.
        if (!tag || !pickup || std::ranges::count(_activePickups, pickup) > 0) continue;
        _activeHintTargets.emplace_back(*tag);
        _activePickups.push_back(pickup);
    }
}

void PlaceInDishwasherTask::InitializeTask() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) pickup->Owner().SetActive(true);
    }
    // Clears whatever an earlier run left behind, so that Activate starts from no listeners and no
    // hints.
    UnsubscribeFromPickups();
    UnsubscribeDistanceCheck();
    ReleaseAllHints();
    _isTaskCompleted = false;
    if (_activePickups.empty() || !_activePickups.front()) return;
    const Ref<DirtyPlateController> plate = _activePickups.front()->GetComponentInChildren<DirtyPlateController>();
    // A clean plate is made dirty so that there is something to wash. A plate in another state is
    // left as it is, and so is every plate when there is no manager.
    if (plate && _dirtyPlatesManager && plate->CurrentState() == DirtyPlateController::PlateState::Clean)
        _dirtyPlatesManager->MakeDirtyForTask(*plate);
}

// What already lies in the dishwasher is not looked for: it has to go in while the task runs.
void PlaceInDishwasherTask::Activate() {
    // Listeners come before the hints. RefreshHints then reads the hand as it is now, so a pickup
    // already held marks the dishwasher at once.
    SubscribeToPickups();
    SubscribeDistanceCheck();
    RefreshHints();
}

void PlaceInDishwasherTask::HideTask() {
    UnsubscribeFromPickups();
    // With the zone listeners off as well, a pickup put in or taken out while the task is hidden
    // goes unnoticed.
    UnsubscribeDistanceCheck();
    ReleaseAllHints();
}

// It keeps hearing the dishwasher, so that the plate taken out again undoes it.
void PlaceInDishwasherTask::CompleteTask() {
    UnsubscribeFromPickups();
    // Set before the event is raised, so another pickup reported in the area cannot complete the
    // task a second time.
    _isTaskCompleted = true;
    ReleaseAllHints();
    RaiseCompleted();
}

void PlaceInDishwasherTask::ReleaseTask() {
    // The reference is set only if registration found a Breakable, and clearing it makes a second
    // release do nothing here.
    if (_breakable) {
        _breakable->SetCanBeBreaked(true);
        _breakable = nullptr;
    }
    UnsubscribeDistanceCheck();
    UnsubscribeFromPickups();
    ReleaseAllHints();
}

bool PlaceInDishwasherTask::IsMatchingPickup(const DistanceCheckAgent& agent) const {
    // Judged by type alone, so a pickup that is not in _activePickups can also complete the task
    // or undo it. An agent without a Pickup never matches.
    const Ref<Pickup> pickup = agent.GetComponent<Pickup>();
    return pickup && MatchesSelectedType(_pickupTypes, pickup->PickupType());
}

void PlaceInDishwasherTask::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isTaskCompleted || !IsMatchingPickup(agent)) return;
    CompleteTask();
}

// Any accepted pickup that leaves undoes it, even with another still inside.
void PlaceInDishwasherTask::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (!IsMatchingPickup(agent)) return;
    // Has to be cleared before RefreshHints, which returns at once while it is set.
    _isTaskCompleted = false;
    // CompleteTask took the pickup listeners off, so they are put back; the zone listeners are
    // normally still on, and then the next call does nothing.
    SubscribeToPickups();
    SubscribeDistanceCheck();
    OnChangeCompleteStatus(*this, false);
    RefreshHints();
}

void PlaceInDishwasherTask::OnPickupGrabbed(GripBase&, HandType) {
    if (_isTaskCompleted) return;
    // The hand is now full, so the mark moves from the pickups to the place they have to go.
    ReleasePickupHints();
    ShowDishwasherHint();
}

void PlaceInDishwasherTask::OnPickupUngrabbed(GripBase&) {
    // With two pickups in hand, letting one go keeps the dishwasher marked; the mark moves back
    // when the last is released.
    if (_isTaskCompleted || IsAnyActivePickupGrabbed()) return;
    ReleaseDishwasherHint();
    ShowPickupHints();
}

bool PlaceInDishwasherTask::IsAnyActivePickupGrabbed() const {
    return std::ranges::any_of(_activePickups,
                               [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

void PlaceInDishwasherTask::SubscribeToPickups() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (!pickup) continue;
        // Both handlers are removed before they are added, because Activate and OnAgentLeaveArea
        // may each come here with them still on.
        pickup->OnGrabbed.Remove(this, &Self::OnPickupGrabbed);
        pickup->OnUngrabbed.Remove(this, &Self::OnPickupUngrabbed);
        pickup->OnGrabbed.Add(this, &Self::OnPickupGrabbed);
        pickup->OnUngrabbed.Add(this, &Self::OnPickupUngrabbed);
    }
}

void PlaceInDishwasherTask::UnsubscribeFromPickups() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (!pickup) continue;
        pickup->OnGrabbed.Remove(this, &Self::OnPickupGrabbed);
        pickup->OnUngrabbed.Remove(this, &Self::OnPickupUngrabbed);
    }
}

void PlaceInDishwasherTask::SubscribeDistanceCheck() {
    // The flag prevents a second registration. Without a distance check system it stays false, so
    // unsubscribing later has nothing to undo.
    if (_isSubscribedToDistanceCheck || !_distanceCheckSystem) return;
    _distanceCheckSystem->RegisterEventOnInAreaZoneAnyAgent(_areaZoneType, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaZoneAnyAgent(_areaZoneType, {this, &Self::OnAgentLeaveArea});
    _isSubscribedToDistanceCheck = true;
}

void PlaceInDishwasherTask::UnsubscribeDistanceCheck() {
    if (!_isSubscribedToDistanceCheck) return;
    if (_distanceCheckSystem) {
        // Removal names the same zone type and handlers as registration, so _areaZoneType must not
        // change while subscribed.
        _distanceCheckSystem->RemoveEventOnInAreaZoneAnyAgent(_areaZoneType, {this, &Self::OnAgentInArea});
        _distanceCheckSystem->RemoveEventOnLeaveAreaZoneAnyAgent(_areaZoneType, {this, &Self::OnAgentLeaveArea});
    }
    _isSubscribedToDistanceCheck = false;
}

void PlaceInDishwasherTask::RefreshHints() {
    if (_isTaskCompleted) return;
    // Both kinds are released first, so whichever branch follows, pickups and dishwasher are never
    // marked together.
    ReleasePickupHints();
    ReleaseDishwasherHint();
    if (IsAnyActivePickupGrabbed()) {
        ShowDishwasherHint();
    } else {
        ShowPickupHints();
    }
}

void PlaceInDishwasherTask::ShowDishwasherHint() {
    if (!_dishwasher) return;
    // Gives back an earlier request before making a new one, so one release is enough to match the
    // flag.
    ReleaseDishwasherHint();
    RequestHint(*_dishwasher, _dishwasher->HintOffset(), false);
    _dishwasherHinted = true;
}

void PlaceInDishwasherTask::ShowPickupHints() {
    ReleasePickupHints();
    for (const Ref<IHintableTarget>& target : _activeHintTargets) {
        // Targets that are inactive at this moment are passed over and get a hint only at a later
        // call.
        if (!target || !target->Transform().IsActive()) continue;
        const bool assigned = RequestHint(*target, {0, 0.2f, 0}, true) != nullptr;
        // Recorded even when no marker was assigned, so that ReleasePickupHints also withdraws
        // that request.
        _pickupHints.push_back(target);
        // With types chosen, asking stops at the first target left without a marker. If the second
        // of four gets none, two are recorded and the others are not asked for; tagged pickups are
        // all asked for.
        if (!assigned && !_pickupTypes.empty()) return;
    }
}

void PlaceInDishwasherTask::ReleasePickupHints() { ReleaseHints(_pickupHints); }

void PlaceInDishwasherTask::ReleaseDishwasherHint() {
    // The flag is cleared even if the dishwasher is missing, and without a hint nothing is
    // released.
    if (std::exchange(_dishwasherHinted, false) && _dishwasher) ReleaseHint(Ref<IHintableTarget>(*_dishwasher));
}

void PlaceInDishwasherTask::ReleaseAllHints() {
    ReleasePickupHints();
    ReleaseDishwasherHint();
}

}  // namespace fernwick
