/*
 * Counts pickups that enter the bin's area until the wanted number is reached. `_activePickups`
 * and `_activeHintTargets` run in parallel: an item leaves both when it is counted and comes back
 * to both when it respawns. `_discoveredPickups` keeps the full list from initialisation, so
 * respawns of counted items are still heard, and `_countedPickups` stops one trip from counting
 * twice. Starting first counts what already lies in the bin, then goes on to `ShowTask`, which
 * attaches the handlers and sets the hints.
 */
#include "game/quests/tasks/ThrowToTrashTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupsLogic.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/trash/TrashCan.h"
#include "game/quests/tags/HintableTag.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {
namespace {

const TypeReference PickupTagScan[] = {{&TypeOf<PickupHintableTag>()}};

}  // namespace

using Self = ThrowToTrashTask;

void ThrowToTrashTask::Describe(Schema<ThrowToTrashTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("pickupTypes", &Self::_pickupTypes)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces);
}

void ThrowToTrashTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_trashCan, _pickupsLogic);
}

// The handlers are reached through the lists, so they have to come off before the lists are
// cleared. The copy into `_discoveredPickups` is made right after the search, before counting
// starts to shrink `_activePickups`.
void ThrowToTrashTask::InitializeTask() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, false);
    }
    Unsubscribe();
    UnsubscribeFromRespawns();
    ReleaseAllHints();
    _activeHintTargets.clear();
    _activePickups.clear();
    _discoveredPickups.clear();
    _countedPickups.clear();
    Discover();
    _discoveredPickups = _activePickups;
}

// With kinds chosen and inactive objects not wanted, pickups are looked up by type and are their
// own hint targets. Otherwise the scene is scanned for tags, and the tag is the target. Both ways
// add one target per pickup, which the shared index in `OnAgentEnteredTrashArea` relies on.
void ThrowToTrashTask::Discover() {
    if (!_findInactiveSurfaces && !_pickupTypes.empty()) {
        // Those nearest the bin: taken in the registry's order, the pieces marked could as well lie at the far end of
        // the club, out of sight of the bin and of whoever was just given the job.
        FindPickupsByType(_pickupTypes, _activePickups,
                          _trashCan ? std::optional(_trashCan->Owner().Position()) : std::nullopt);
        for (const Ref<Pickup>& pickup : _activePickups) _activeHintTargets.emplace_back(*pickup);
        return;
    }
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(PickupTagScan, _findInactiveSurfaces)) {
        if (!object) continue;
        if (const Ref<PickupPoolingItem> pooled = object->GetComponent<PickupPoolingItem>();
            pooled && pooled->IsPoolInstantiated())
            continue;
        const Ref<PickupHintableTag> tag = object->GetComponent<PickupHintableTag>();
        const Ref<Pickup> pickup = object->GetComponent<Pickup>();
        if (!tag || !pickup || !MatchesSelectedType(_pickupTypes, pickup->PickupType())) continue;
        // A duplicate would stay marked after its item was counted, since counting erases a single
        // entry.
        if (std::ranges::count(_activePickups, pickup) > 0) continue;
        _activeHintTargets.emplace_back(*tag);
        _activePickups.push_back(pickup);
    }
}

// Those lying in the bin when the job begins count at once, held or not.
void ThrowToTrashTask::PreCountAlreadyInsideTrashArea() {
    if (!_trashCan || !_trashCan->TrashArea() || _activePickups.empty()) return;
    const DistanceCheckArea& area = *_trashCan->TrashArea();
    const Vec3 center = area.Owner().Position();
    const Vec3 scale = area.Owner().LocalScale();
    // Walks a copy, because counting an item erases it from `_activePickups` during the loop.
    for (const Ref<Pickup>& pickup : std::vector(_activePickups)) {
        if (IsDone()) return;
        if (!pickup) continue;
        const Ref<DistanceCheckAgent> agent = pickup->GetComponentInChildren<DistanceCheckAgent>(Inactive::Include);
        if (!agent) continue;
        const Vec3 at = agent->Owner().Position();
        bool inside = false;
        if (area.FormType() == AreaFormType::Sphere) {
            // The scale is taken as the diameter, and squared lengths avoid a root. With scale.x 2
            // the radius is 1, so an agent 0.8 away gives 0.64 <= 1 and is inside.
            inside = Dot(at - center, at - center) <= (scale.x * 0.5f) * (scale.x * 0.5f);
        } else {
            // In the area's own space the box is a unit cube around the origin, whatever its
            // rotation or size. With an unscaled parent and a width of 2, a point 0.9 from the
            // centre along that axis becomes 0.45 and is inside; one at 1.1 becomes 0.55 and is
            // outside.
            const Vec3 local = area.Owner().InverseTransformPoint(at);
            inside = std::abs(local.x) <= 0.5f && std::abs(local.y) <= 0.5f && std::abs(local.z) <= 0.5f;
        }
        if (inside) OnAgentEnteredTrashArea(*agent);
    }
}

// Reached from the bin's event and from the count at the start. An item need not be among the
// active ones: any pickup of an accepted kind counts, and being active matters only for the
// handlers and hints.
void ThrowToTrashTask::OnAgentEnteredTrashArea(DistanceCheckAgent& agent) {
    const Ref<Pickup> pickup = agent.GetComponent<Pickup>();
    if (!pickup || _countedPickups.contains(pickup) || !MatchesSelectedType(_pickupTypes, pickup->PickupType())) return;
    _countedPickups.insert(pickup);
    // The count is raised before the event, so its listeners read the new value.
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    OnChangeCompletedSubTasksCount(*this);
    if (const auto found = std::ranges::find(_activePickups, pickup); found != _activePickups.end()) {
        ListenToPickup(*pickup, false);
        // Taken before the erase, which invalidates `found`; the same position then goes from the
        // hint targets to keep the lists aligned.
        const auto index = found - _activePickups.begin();
        _activePickups.erase(found);
        _activeHintTargets.erase(_activeHintTargets.begin() + index);
    }
    if (IsDone()) {
        CompleteTask();
    } else {
        RefreshHints();
    }
}

// The count may reach the goal and complete the task inside `OnAgentEnteredTrashArea`, so
// completion is checked again before it is raised here. This branch serves a goal that was met
// without counting, such as a `SubTaskCount` of 0.
void ThrowToTrashTask::StartTask() {
    const bool wasCompleted = IsCompleted();
    PreCountAlreadyInsideTrashArea();
    if (IsDone()) {
        if (!IsCompleted() && !wasCompleted) CompleteTask();
        return;
    }
    ShowTask();
}

void ThrowToTrashTask::ShowTask() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, true);
    }
    Subscribe();
    SubscribeToRespawns();
    RefreshHints();
}

// Respawn handlers stay on: an item that comes back while the task is hidden still rejoins the
// lists, and the next `ShowTask` listens to it and marks it.
void ThrowToTrashTask::HideTask() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, false);
    }
    Unsubscribe();
    ReleaseAllHints();
}

void ThrowToTrashTask::CompleteTask() {
    ReleaseTask();
    RaiseCompleted();
}

void ThrowToTrashTask::ReleaseTask() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, false);
    }
    Unsubscribe();
    UnsubscribeFromRespawns();
    ReleaseAllHints();
}

void ThrowToTrashTask::Subscribe() {
    if (std::exchange(_isSubscribedToTrashCan, true)) return;
    _trashCan->OnAgentEnteredTrashArea.Add(this, &Self::OnAgentEnteredTrashArea);
    _pickupsLogic->OnPickupGrabbed.Add(this, &Self::OnAnyPickupGrabbed);
}

void ThrowToTrashTask::Unsubscribe() {
    if (!std::exchange(_isSubscribedToTrashCan, false)) return;
    _trashCan->OnAgentEnteredTrashArea.Remove(this, &Self::OnAgentEnteredTrashArea);
    _pickupsLogic->OnPickupGrabbed.Remove(this, &Self::OnAnyPickupGrabbed);
}

// Taken up again, it counts again on its next trip.
void ThrowToTrashTask::OnAnyPickupGrabbed(Pickup& pickup) { _countedPickups.erase(Ref<Pickup>(pickup)); }

// The handlers are lambdas, so they are taken off by owner rather than by method. Clearing first
// also makes repeated calls with `on` leave one handler per event.
void ThrowToTrashTask::ListenToPickup(Pickup& pickup, bool on) {
    pickup.OnGrabbed.RemoveAll(this);
    pickup.OnUngrabbed.RemoveAll(this);
    if (!on) return;
    pickup.OnGrabbed.Add(this, [this](GripBase&, HandType) { OnPickupGrabbed(); });
    pickup.OnUngrabbed.Add(this, [this](GripBase&) { OnPickupUngrabbed(); });
}

bool ThrowToTrashTask::IsAnyActivePickupGrabbed() const {
    return std::ranges::any_of(_activePickups,
                               [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

void ThrowToTrashTask::OnPickupGrabbed() {
    if (IsHided()) return;
    RefreshHints();
}

// While another active item is still held, the bin stays marked.
void ThrowToTrashTask::OnPickupUngrabbed() {
    if (IsHided() || IsAnyActivePickupGrabbed()) return;
    RefreshHints();
}

// Rebuilds the hints from nothing each time, so callers need not know what was marked before. A
// hidden or finished task ends up with none.
void ThrowToTrashTask::RefreshHints() {
    ReleaseAllHints();
    if (IsHided() || IsDone()) return;
    if (IsAnyActivePickupGrabbed()) {
        RequestHint(*_trashCan, _trashCan->HintOffset(), false);
        _isCanHinted = true;
        return;
    }
    for (const Ref<IHintableTarget>& target : _activeHintTargets) {
        if (!target) continue;
        RequestHint(*target, target->HintOffset(), true);
        _pickupHints.push_back(target);
    }
}

void ThrowToTrashTask::ReleaseAllHints() {
    ReleaseHints(_pickupHints);
    if (std::exchange(_isCanHinted, false)) ReleaseHint(Ref<IHintableTarget>(*_trashCan));
}

// Goes over the discovered items, not the active ones, because a counted item has left the active
// list and must still be heard when it respawns. Both events lead to the same handler, which adds
// an item only if it is absent, so hearing both for one respawn does no harm.
void ThrowToTrashTask::SubscribeToRespawns() {
    if (std::exchange(_isSubscribedToRespawns, true)) return;
    for (const Ref<Pickup>& pickup : _discoveredPickups) {
        if (!pickup) continue;
        pickup->RespawnAnimationEnd.Remove(this, &Self::OnPickupRespawnAnimationEnd);
        pickup->RespawnAnimationEnd.Add(this, &Self::OnPickupRespawnAnimationEnd);
        pickup->OnRespawned.RemoveAll(this);
        pickup->OnRespawned.Add(this, [this, pickup] {
            if (pickup) OnPickupRespawnAnimationEnd(*pickup);
        });
    }
}

void ThrowToTrashTask::UnsubscribeFromRespawns() {
    _isSubscribedToRespawns = false;
    for (const Ref<Pickup>& pickup : _discoveredPickups) {
        if (!pickup) continue;
        pickup->RespawnAnimationEnd.Remove(this, &Self::OnPickupRespawnAnimationEnd);
        pickup->OnRespawned.RemoveAll(this);
    }
}

// Forgetting the count lets the item's next trip count again. The pickup itself becomes the hint
// target here, even if its tag was the target before.
void ThrowToTrashTask::OnPickupRespawnAnimationEnd(Pickup& pickup) {
    const Ref<Pickup> back(pickup);
    _countedPickups.erase(back);
    if (std::ranges::count(_activePickups, back) == 0) {
        _activePickups.push_back(back);
        _activeHintTargets.emplace_back(pickup);
        if (!IsHided()) ListenToPickup(pickup, true);
    }
    if (!IsHided()) RefreshHints();
}

}  // namespace fernwick
