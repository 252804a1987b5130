/*
 * Keeps a list of the item use reporters that match the chosen kinds and adds one to the sub-task
 * count for each use that counts. Initializing fills the list from the registry; starting or
 * showing hooks up the events and marks the items; completing or releasing unhooks them and drops
 * the marks. While the task runs, the registry's own events keep the list current. The zone
 * variant shares this whole path and changes, through virtual methods, only which uses count and
 * which hints are made and released.
 */
#include "game/quests/tasks/UseItemTask.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/reporters/ItemUseReporter.h"
#include "game/grab/reporters/ItemUseReporterRegistry.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

using Self = UseItemTask;

void UseItemTask::Describe(Schema<UseItemTask>& schema) {
    schema.Extends<QuestTask>().Field("itemTypes", &Self::_itemTypes);
}

void UseItemTask::Inject(Container& services) {
    QuestTask::Inject(services);
    _registry = services.TryResolve<ItemUseReporterRegistry>();
}

void UseItemTask::InitializeTask() {
    SetSubTaskCompletedCount(0);
    // Must come before the list is cleared: reporters left from an earlier launch can be reached
    // only through it, and would otherwise keep the handler.
    ListenToReporters(false);
    _targetReporters.clear();
    if (!_registry) return;
    for (const Ref<ItemUseReporter>& reporter : _registry->Reporters()) {
        if (reporter && IsTargeted(*reporter)) _targetReporters.push_back(reporter);
    }
}

void UseItemTask::StartTask() {
    // A step count of 0 is met at once, as 0 >= 0, so such a task completes without hooking up
    // anything.
    if (IsGoalReached()) {
        CompleteTask();
        return;
    }
    ListenToReporters(true);
    ListenToRegistry(true);
    MakeHints();
}

void UseItemTask::ShowTask() {
    if (IsCompleted()) return;
    if (IsGoalReached()) {
        CompleteTask();
        return;
    }
    // Hiding drops only the hints, so the events may still be hooked up here. Both calls can be
    // repeated without a second subscription.
    ListenToReporters(true);
    ListenToRegistry(true);
    RemakeHints();
}

void UseItemTask::CompleteTask() {
    ListenToReporters(false);
    ListenToRegistry(false);
    ReleaseAllHints();
    RaiseCompleted();
}

void UseItemTask::ReleaseTask() {
    ListenToReporters(false);
    ListenToRegistry(false);
    ReleaseAllHints();
}

bool UseItemTask::IsTargeted(const ItemUseReporter& reporter) const {
    return MatchesSelectedType(_itemTypes, reporter.PickupType());
}

// Taken off before it is put on, so that a reporter never holds the task twice.
void UseItemTask::ListenTo(ItemUseReporter& reporter, bool on) {
    reporter.OnUsed.Remove(this, &Self::OnItemUsed);
    if (on) reporter.OnUsed.Add(this, &Self::OnItemUsed);
}

void UseItemTask::ListenToReporters(bool on) {
    for (const Ref<ItemUseReporter>& reporter : _targetReporters) {
        if (reporter) ListenTo(*reporter, on);
    }
}

void UseItemTask::ListenToRegistry(bool on) {
    // A show after a start, or a release after completion, asks for the state already held and
    // leaves the registry's events as they are.
    if (!_registry || _isListeningToRegistry == on) return;
    _isListeningToRegistry = on;
    _registry->OnRegistered.SetListening(on, this, &Self::OnReporterRegistered);
    _registry->OnUnregistered.SetListening(on, this, &Self::OnReporterUnregistered);
}

void UseItemTask::MakeHints() {
    for (const Ref<ItemUseReporter>& reporter : _targetReporters) {
        // A reporter whose object is switched off stays in the list with its handler on, but gets
        // no marker.
        if (!reporter || !reporter->Owner().IsActiveSelf()) continue;
        const Ref<Pickup> pickup = reporter->GetPickup();
        if (!pickup) continue;
        RequestHint(*pickup, pickup->HintOffset(), true);
        _itemHints.emplace_back(*pickup);
    }
}

void UseItemTask::ReleaseAllHints() { ReleaseHints(_itemHints); }

void UseItemTask::RemakeHints() {
    ReleaseAllHints();
    MakeHints();
}

void UseItemTask::OnItemUsed(ItemUseReporter& sender) {
    if (!CountsUse(sender)) return;
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    OnChangeCompletedSubTasksCount(*this);
    // With a step count of 3, the first two counted uses remake the hints and the third completes
    // the task, which releases them instead.
    if (IsGoalReached()) {
        CompleteTask();
    } else if (!IsHided()) {
        RemakeHints();
    }
}

void UseItemTask::OnReporterRegistered(ItemUseReporter& reporter) {
    const Ref<ItemUseReporter> added(reporter);
    // A second entry for one reporter would mark its item twice, and unregistering, which erases a
    // single entry, would leave the other behind.
    if (!IsTargeted(reporter) || std::ranges::count(_targetReporters, added) > 0) return;
    _targetReporters.push_back(added);
    ListenTo(reporter, true);
    if (!IsHided()) RemakeHints();
}

void UseItemTask::OnReporterUnregistered(ItemUseReporter& reporter) {
    const auto at = std::ranges::find(_targetReporters, Ref<ItemUseReporter>(reporter));
    if (at == _targetReporters.end()) return;
    _targetReporters.erase(at);
    ListenTo(reporter, false);
    if (!IsHided()) RemakeHints();
}

void UseItemInZoneTask::Describe(Schema<UseItemInZoneTask>& schema) {
    schema.Extends<UseItemTask>()
        .Required("zoneArea", &UseItemInZoneTask::_zoneArea)
        .Field("zoneHintTarget", &UseItemInZoneTask::_zoneHintTarget);
}

// The zone's box stands upright about the area's middle, as large as the area's scale; its turn and form are not
// looked at. A use right over the zone but above the box does not count.
bool UseItemInZoneTask::CountsUse(const ItemUseReporter& reporter) const {
    // Without an area no use counts. The test takes a single point, the position of the reporter's
    // object, so an item that merely reaches into the box is not enough.
    return _zoneArea && _zoneArea->GetWorldBounds().Contains(reporter.Owner().Position());
}

void UseItemInZoneTask::MakeHints() {
    UseItemTask::MakeHints();
    if (!_zoneHintTarget) return;
    RequestHint(*_zoneHintTarget, _zoneHintTarget->HintOffset(), false);
    _zoneHinted = Ref<IHintableTarget>(*_zoneHintTarget);
}

void UseItemInZoneTask::ReleaseAllHints() {
    UseItemTask::ReleaseAllHints();
    // The field is emptied as the hint is handed over, so `IsZoneHinted` turns false and a
    // repeated release does not pass the same target again.
    ReleaseHint(std::exchange(_zoneHinted, nullptr));
}

}  // namespace fernwick
