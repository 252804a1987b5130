/*
 * Counts breaks reported by BreakablesLogic until SubTaskCount is reached. InitializeTask collects
 * the scene's matching breakables, which serve as targets for markers and, when types are chosen,
 * as a filter on the events. Starting subscribes to the hub, and the subscription outlasts hiding,
 * ending on completion or release. Each counted break either completes the task or, if it is not
 * hidden, redraws the markers.
 */
#include "game/quests/tasks/BreakBreakableTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/pooling/keyed/PooledItem.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/breakables/BreakablesLogic.h"

namespace fernwick {
namespace {

// The search takes a list of types; here it is given the Breakable component itself in place of a
// tag.
const TypeReference BreakableScan[] = {{&TypeOf<Breakable>()}};

}  // namespace

using Self = BreakBreakableTask;

void BreakBreakableTask::Describe(Schema<BreakBreakableTask>& schema) {
    schema.Extends<QuestTask>().Field("breakableTypes", &Self::breakableTypes);
}

void BreakBreakableTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_breakablesLogic);
}

void BreakBreakableTask::InitializeTask() {
    // Has to be set before the discovery, because Matches reads it; likewise the count is zeroed
    // before the seeding adds to it.
    _isAnyMode = breakableTypes.empty();
    SetSubTaskCompletedCount(0);
    DiscoverTaggedBreakables();
    if (!_isAnyMode) SeedAlreadyBrokenTargets();
}

bool BreakBreakableTask::Matches(const Breakable& breakable) const {
    if (_isAnyMode) return true;
    // A breakable without a pickup type never matches once types are chosen.
    const std::optional<PickupTypes> type = breakable.PickupType();
    return type && MatchesSelectedType(breakableTypes, *type);
}

// Copies that the pool makes come and go; the scene's own ones are those the player is shown.
void BreakBreakableTask::DiscoverTaggedBreakables() {
    _targetBreakables.clear();
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(BreakableScan, true)) {
        if (!object) continue;
        // Only copies made by the pool are skipped; a PooledItem that was placed in the scene
        // stays a target.
        if (const Ref<PooledItem> pooled = object->GetComponent<PooledItem>(); pooled && pooled->IsPoolInstantiated())
            continue;
        const Ref<Breakable> breakable = object->GetComponent<Breakable>();
        // The last test keeps a breakable that the search returns twice from being marked and
        // seeded twice.
        if (!breakable || !Matches(*breakable) || std::ranges::count(_targetBreakables, breakable) > 0) continue;
        _targetBreakables.push_back(breakable);
    }
}

// With SubTaskCount 3 and one target broken already, the count starts at 1 and two more breaks
// finish the task. No change event is raised here.
void BreakBreakableTask::SeedAlreadyBrokenTargets() {
    for (const Ref<Breakable>& breakable : _targetBreakables) {
        if (breakable && breakable->IsBreaked()) SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    }
}

void BreakBreakableTask::StartTask() {
    // The seeded count alone may be enough, and then there is nothing to subscribe to or mark.
    if (IsDone()) {
        CompleteTask();
        return;
    }
    SubscribeToHub();
    CreateHintTargets();
}

void BreakBreakableTask::ShowTask() {
    if (IsCompleted()) return;
    if (IsDone()) {
        CompleteTask();
        return;
    }
    // Usually does nothing, as hiding leaves the subscription in place; the flag inside stops a
    // second Add, which would count each break twice.
    SubscribeToHub();
    ReleaseAllHints();
    CreateHintTargets();
}

void BreakBreakableTask::CompleteTask() {
    UnsubscribeFromBreaks();
    ReleaseAllHints();
    RaiseCompleted();
}

void BreakBreakableTask::ReleaseTask() {
    UnsubscribeFromBreaks();
    ReleaseAllHints();
}

void BreakBreakableTask::SubscribeToHub() {
    if (std::exchange(_isSubscribedToHub, true)) return;
    _breakablesLogic->OnBreakableBroken.Add(this, &Self::OnBreakableBroken);
    _breakablesLogic->OnBreakableRepaired.Add(this, &Self::OnBreakableRepaired);
}

void BreakBreakableTask::UnsubscribeFromBreaks() {
    // The flag makes this harmless when the task never subscribed or has already completed.
    if (!std::exchange(_isSubscribedToHub, false)) return;
    _breakablesLogic->OnBreakableBroken.Remove(this, &Self::OnBreakableBroken);
    _breakablesLogic->OnBreakableRepaired.Remove(this, &Self::OnBreakableRepaired);
}

// As many as there are: the hint system shows the nearest of them.
void BreakBreakableTask::CreateHintTargets() {
    for (const Ref<Breakable>& breakable : _targetBreakables) {
        if (!breakable || breakable->IsBreaked()) continue;
        RequestHint(*breakable, breakable->HintOffset(), true);
        _hinted.emplace_back(*breakable);
    }
}

void BreakBreakableTask::ReleaseAllHints() { ReleaseHints(_hinted); }

void BreakBreakableTask::OnBreakableBroken(Breakable& breakable) {
    if (!_isAnyMode) {
        if (!Matches(breakable)) return;
        // With types chosen, a break counts only for a target found at launch. If none was found,
        // any breakable of a matching type counts instead.
        if (!_targetBreakables.empty() && std::ranges::count(_targetBreakables, Ref<Breakable>(breakable)) == 0) return;
    }
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    OnChangeCompletedSubTasksCount(*this);
    if (IsDone()) {
        CompleteTask();
    } else if (!IsHided()) {
        // Drawn afresh from the unbroken targets, so that the markers follow what is still left to
        // break.
        ReleaseAllHints();
        CreateHintTargets();
    }
}

// A repair does not lower the count; it only lets the mended target be marked again. While the
// task is hidden nothing is drawn, since ShowTask rebuilds the markers anyway.
void BreakBreakableTask::OnBreakableRepaired(Breakable& breakable) {
    if (IsCompleted() || IsHided() || !Matches(breakable)) return;
    if (std::ranges::count(_targetBreakables, Ref<Breakable>(breakable)) == 0) return;
    ReleaseAllHints();
    CreateHintTargets();
}

}  // namespace fernwick
