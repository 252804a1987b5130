/*
 * Counts pickups that enter one zone and completes when enough are in, moving the hints between
 * pickups and zone as pickups are grabbed and let go. Discovery fills three parallel lists, of
 * pickups, hint targets and agents, in which one index means the same pickup; deliveries shrink
 * these active lists while a full copy is kept for respawns. Arrivals come from the distance check
 * while the task is shown, and from a bounds test on initializing and on showing. An agent that
 * has counted does not count again until its pickup respawns.
 */
#include "game/quests/tasks/DeliverPickupToZoneTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "game/quests/tags/HintableTag.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

const TypeReference PickupTagScan[] = {{&TypeOf<PickupHintableTag>()}};

}  // namespace

using Self = DeliverPickupToZoneTask;

void DeliverPickupToZoneTask::Describe(Schema<DeliverPickupToZoneTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("pickupTypes", &Self::pickupTypes)
        .Field("findInactivePickups", &Self::findInactivePickups)
        .Required("zoneArea", &Self::zoneArea)
        .Required("zoneHintTarget", &Self::zoneHintTarget);
}

void DeliverPickupToZoneTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_distanceCheckSystem);
}

void DeliverPickupToZoneTask::InitializeTask() {
    // The listeners have to go before the lists are cleared, because unsubscribing walks those
    // lists to find the pickups.
    UnsubscribeFromAllPickups();
    UnsubscribeDistanceCheck();
    UnsubscribeFromRespawns();
    ReleaseAllHints();
    _activePickups.clear();
    _activeHintTargets.clear();
    _activeAgents.clear();
    _discoveredPickups.clear();
    _discoveredHintTargets.clear();
    _discoveredAgents.clear();
    _countedAgents.clear();
    SetSubTaskCompletedCount(0);
    DiscoverPickups();
    SeedAlreadyInZonePickups();
}

void DeliverPickupToZoneTask::DiscoverPickups() {
    // With no types chosen, pickups are found by their hint tag and the tag is the hint target;
    // otherwise they are found by type and the pickup itself is the target.
    if (pickupTypes.empty()) {
        for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(PickupTagScan, findInactivePickups)) {
            const Ref<Pickup> pickup = object->GetComponent<Pickup>();
            const Ref<PickupHintableTag> tag = object->GetComponent<PickupHintableTag>();
            const Ref<DistanceCheckAgent> agent = object->GetComponent<DistanceCheckAgent>();
            // All three parts are needed, or the parallel lists would fall out of step. Pickups
            // that come from a pool are left out of this scan.
            if (!pickup || !tag || !agent || pickup->IsPoolInstantiated()) continue;
            if (std::ranges::count(_activePickups, pickup) > 0) continue;
            _activePickups.push_back(pickup);
            _activeHintTargets.emplace_back(*tag);
            _activeAgents.push_back(agent);
        }
    } else {
        FindPickupsByType(pickupTypes, _typeScanBuffer);
        for (const Ref<Pickup>& pickup : _typeScanBuffer) {
            const Ref<DistanceCheckAgent> agent = pickup->GetComponent<DistanceCheckAgent>();
            if (!agent) continue;
            _activePickups.push_back(pickup);
            _activeHintTargets.emplace_back(*pickup);
            _activeAgents.push_back(agent);
        }
        _typeScanBuffer.clear();
    }
    // This copy keeps its order and size while deliveries shrink the active lists, so a respawned
    // pickup can be looked up and put back with its own target and agent.
    _discoveredPickups = _activePickups;
    _discoveredHintTargets = _activeHintTargets;
    _discoveredAgents = _activeAgents;
}

// Counts the pickups whose position already lies within the zone's bounds and returns how many
// were added. It raises no change event; ShowTask does that from the result.
int DeliverPickupToZoneTask::SeedAlreadyInZonePickups() {
    const Bounds zone = zoneArea->GetWorldBounds();
    int counted = 0;
    // Runs from the back because CountDelivery erases at i: with 3 entries, erasing index 1 moves
    // only the old index 2, which has been visited already.
    for (size_t i = _activePickups.size(); i-- > 0;) {
        const Ref<Pickup>& pickup = _activePickups[i];
        if (!pickup || _countedAgents.contains(_activeAgents[i]) || !zone.Contains(pickup->Owner().Position()))
            continue;
        CountDelivery(i);
        ++counted;
    }
    return counted;
}

void DeliverPickupToZoneTask::CountDelivery(size_t i) {
    _countedAgents.insert(_activeAgents[i]);
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    // The pickup must be let go before it is erased, since UnsubscribeFromAllPickups reaches only
    // those still in the active list.
    if (_activePickups[i]) ListenToPickup(*_activePickups[i], false);
    _activePickups.erase(_activePickups.begin() + static_cast<std::ptrdiff_t>(i));
    _activeHintTargets.erase(_activeHintTargets.begin() + static_cast<std::ptrdiff_t>(i));
    _activeAgents.erase(_activeAgents.begin() + static_cast<std::ptrdiff_t>(i));
}

// Counts an agent once, provided that it belongs to a pickup of a chosen type, then either
// completes the task or sets the hints afresh.
void DeliverPickupToZoneTask::OnAgentEnteredZone(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    const Ref<DistanceCheckAgent> entered(agent);
    if (&area != &*zoneArea || _countedAgents.contains(entered)) return;
    const Ref<Pickup> pickup = agent.GetComponentInParent<Pickup>();
    if (!pickup || !MatchesSelectedType(pickupTypes, pickup->PickupType())) return;
    if (const auto at = std::ranges::find(_activeAgents, entered); at != _activeAgents.end()) {
        CountDelivery(static_cast<size_t>(at - _activeAgents.begin()));
    } else {
        // A pickup that was not among those discovered still counts; it has no entry to erase, so
        // only its agent is noted.
        _countedAgents.insert(entered);
        SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    }
    // Raised before the completion test, so listeners hear of the last delivery before the task
    // completes.
    OnChangeCompletedSubTasksCount(*this);
    if (IsDone()) {
        CompleteTask();
    } else {
        UpdateHintsForCurrentState();
    }
}

void DeliverPickupToZoneTask::StartTask() {
    // InitializeTask may already have counted enough pickups lying in the zone.
    if (IsDone()) {
        CompleteTask();
        return;
    }
    SubscribeToPickups();
    SubscribeDistanceCheck();
    SubscribeToRespawns();
    UpdateHintsForCurrentState();
}

void DeliverPickupToZoneTask::ShowTask() {
    if (IsCompleted()) return;
    // HideTask drops the zone subscription, so pickups brought in meanwhile are picked up by this
    // bounds test.
    if (SeedAlreadyInZonePickups() > 0) OnChangeCompletedSubTasksCount(*this);
    if (IsDone()) {
        CompleteTask();
        return;
    }
    SubscribeToPickups();
    SubscribeDistanceCheck();
    SubscribeToRespawns();
    ReleasePickupHints();
    ReleaseZoneHint();
    UpdateHintsForCurrentState();
}

// Respawn listeners stay on while hidden, so a pickup that respawns then is still put back in the
// active lists.
void DeliverPickupToZoneTask::HideTask() {
    UnsubscribeFromAllPickups();
    UnsubscribeDistanceCheck();
    ReleasePickupHints();
    ReleaseZoneHint();
}

void DeliverPickupToZoneTask::CompleteTask() {
    // Everything is withdrawn before the event goes out, so no delivery or respawn during it
    // reaches this task.
    ReleaseTask();
    RaiseCompleted();
}

void DeliverPickupToZoneTask::ReleaseTask() {
    UnsubscribeFromAllPickups();
    UnsubscribeDistanceCheck();
    UnsubscribeFromRespawns();
    ReleaseAllHints();
}

void DeliverPickupToZoneTask::UpdateHintsForCurrentState() {
    if (IsDone() || IsHided()) return;
    ReleasePickupHints();
    ReleaseZoneHint();
    // Either the zone or the pickups are marked, not both: one pickup in hand is enough to point
    // to the zone.
    if (IsAnyActivePickupGrabbed()) {
        ShowZoneHint();
    } else {
        ShowPickupHints();
    }
}

void DeliverPickupToZoneTask::ShowZoneHint() {
    ReleaseZoneHint();
    RequestHint(*zoneHintTarget, zoneHintTarget->HintOffset(), false);
    _zoneHinted = true;
}

void DeliverPickupToZoneTask::ShowPickupHints() {
    ReleasePickupHints();
    for (const Ref<IHintableTarget>& target : _activeHintTargets) {
        if (!target) continue;
        const bool assigned = RequestHint(*target, target->HintOffset(), true) != nullptr;
        _pickupHints.push_back(target);
        // A target is noted even when its request gave nothing, so it is released with the rest.
        // With types chosen, the first such request ends the loop: if the third of 5 fails, 3 are
        // noted and 2 are not asked for.
        if (!assigned && !pickupTypes.empty()) return;
    }
}

void DeliverPickupToZoneTask::ReleasePickupHints() { ReleaseHints(_pickupHints); }

void DeliverPickupToZoneTask::ReleaseZoneHint() {
    if (std::exchange(_zoneHinted, false)) ReleaseHint(Ref<IHintableTarget>(*zoneHintTarget));
}

void DeliverPickupToZoneTask::ReleaseAllHints() {
    ReleasePickupHints();
    ReleaseZoneHint();
}

void DeliverPickupToZoneTask::OnPickupGrabbed() {
    if (IsHided()) return;
    ReleasePickupHints();
    ShowZoneHint();
}

void DeliverPickupToZoneTask::OnPickupUngrabbed() {
    // Letting go of one pickup while another is still held leaves the zone marked.
    if (IsHided() || IsAnyActivePickupGrabbed()) return;
    ReleaseZoneHint();
    ShowPickupHints();
}

bool DeliverPickupToZoneTask::IsAnyActivePickupGrabbed() const {
    return std::ranges::any_of(_activePickups,
                               [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

// Removes before it adds, so StartTask followed by ShowTask still leaves a single listener on each
// event.
void DeliverPickupToZoneTask::ListenToPickup(Pickup& pickup, bool on) {
    pickup.OnGrabbed.Remove(this, &Self::OnPickupGrabbed);
    pickup.OnUngrabbed.Remove(this, &Self::OnPickupUngrabbed);
    if (!on) return;
    pickup.OnGrabbed.Add(this, &Self::OnPickupGrabbed);
    pickup.OnUngrabbed.Add(this, &Self::OnPickupUngrabbed);
}

void DeliverPickupToZoneTask::SubscribeToPickups() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, true);
    }
}

void DeliverPickupToZoneTask::UnsubscribeFromAllPickups() {
    for (const Ref<Pickup>& pickup : _activePickups) {
        if (pickup) ListenToPickup(*pickup, false);
    }
}

void DeliverPickupToZoneTask::SubscribeDistanceCheck() {
    if (std::exchange(_isSubscribedToDistanceCheck, true)) return;
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(zoneArea->InstanceId(), {this, &Self::OnAgentEnteredZone});
}

void DeliverPickupToZoneTask::UnsubscribeDistanceCheck() {
    if (!std::exchange(_isSubscribedToDistanceCheck, false)) return;
    // Removal has to name the same area id and the same handler as the registration did.
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(zoneArea->InstanceId(), {this, &Self::OnAgentEnteredZone});
}

// The pickup's own respawn tells of it twice, at its start and once its animation ends; either lets it count anew.
void DeliverPickupToZoneTask::SubscribeToRespawns() {
    if (std::exchange(_isSubscribedToRespawns, true)) return;
    for (const Ref<Pickup>& pickup : _discoveredPickups) {
        if (!pickup) continue;
        pickup->RespawnAnimationEnd.Remove(this, &Self::OnPickupRespawned);
        pickup->RespawnAnimationEnd.Add(this, &Self::OnPickupRespawned);
        // The handler added below is a lambda, which cannot be named again for removal, so it is
        // taken off by its owner.
        pickup->OnRespawned.RemoveAll(this);
        pickup->OnRespawned.Add(this, [this, pickup] {
            if (pickup) OnPickupRespawned(*pickup);
        });
    }
}

void DeliverPickupToZoneTask::UnsubscribeFromRespawns() {
    _isSubscribedToRespawns = false;
    for (const Ref<Pickup>& pickup : _discoveredPickups) {
        if (!pickup) continue;
        pickup->RespawnAnimationEnd.Remove(this, &Self::OnPickupRespawned);
        pickup->OnRespawned.RemoveAll(this);
    }
}

void DeliverPickupToZoneTask::OnPickupRespawned(Pickup& pickup) {
    const auto found = std::ranges::find(_discoveredPickups, Ref<Pickup>(pickup));
    if (found == _discoveredPickups.end()) return;
    const size_t index = static_cast<size_t>(found - _discoveredPickups.begin());
    // Lifts the mark against counting twice but leaves the count as it is: a pickup delivered,
    // respawned and delivered again brings the count to 2.
    if (_discoveredAgents[index]) _countedAgents.erase(_discoveredAgents[index]);
    // Respawning reports twice, and a pickup may respawn undelivered; the test keeps it from being
    // listed again.
    if (std::ranges::count(_activePickups, *found) == 0) {
        _activePickups.push_back(*found);
        _activeHintTargets.push_back(_discoveredHintTargets[index]);
        _activeAgents.push_back(_discoveredAgents[index]);
        // While the task is hidden the grab listeners stay off; ShowTask adds them for the whole
        // active list.
        if (!IsHided()) ListenToPickup(pickup, true);
    }
    UpdateHintsForCurrentState();
}

}  // namespace fernwick
