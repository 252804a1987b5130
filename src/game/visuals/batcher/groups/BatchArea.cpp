/*
 * Moves elements in and out of the batch groups below this object as their agents enter and leave
 * the watched distance areas. While enabled, it is registered for the enter and leave events of
 * each area. An event gathers the agent's own elements and offers each to the groups with the same
 * material; leaving undoes this with the same match. Elements that enter are also woken after a
 * delay.
 */
#include "game/visuals/batcher/groups/BatchArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"
#include "game/visuals/batcher/groups/IManagedBatchGroup.h"

namespace fernwick {
namespace {

/// An agent's elements, without those of any agent nested in it, which has events of its own. Props come and go
/// through the areas all evening, so they are gathered where they are used, without new memory.
class ElementsOf {
public:
    explicit ElementsOf(DistanceCheckAgent& agent) : _all(agent, Inactive::Include) {
        const std::span<Ref<IManagedBatchBehaviour>> all = _all.Found();
        // Packs the wanted elements at the front of the storage that `_all` owns; `_found` is only
        // a view of it and is valid as long as this object.
        const auto end = std::remove_if(all.begin(), all.end(),
                                        [&](IManagedBatchBehaviour* element) { return element->Agent() != &agent; });
        _found = all.first(size_t(end - all.begin()));
    }
    auto begin() const { return _found.begin(); }
    auto end() const { return _found.end(); }

private:
    FoundInChildren<IManagedBatchBehaviour, 32> _all;
    std::span<Ref<IManagedBatchBehaviour>> _found;
};

}  // namespace

void BatchArea::Describe(Schema<BatchArea>& schema) {
    schema.Field("useMultipleAreas", &BatchArea::_useMultipleAreas)
        .Field("distanceCheckArea", &BatchArea::_distanceCheckArea)
        .Field("distanceCheckAreas", &BatchArea::_distanceCheckAreas)
        .Field("isAreaDisabled", &BatchArea::_isAreaDisabled);
}

// An area can be skipped if it is not among the watched ones.
bool BatchArea::CanSkipArea(DistanceCheckArea& area) const { return std::ranges::count(Areas(), Ref(area)) == 0; }

void BatchArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void BatchArea::OnEnable() {
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        const int id = area->InstanceId();
        _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

// The groups are gathered once, so one that is added below later is not served, and one destroyed
// since is passed over by the null tests in the event handlers.
void BatchArea::Start() { _batchGroups = GetComponentsInChildren<IManagedBatchGroup>(); }

void BatchArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        // The id is taken from the reference and not from the area, which may have been destroyed
        // before this runs.
        const int id = area.Handle().id;
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

std::span<const Ref<DistanceCheckArea>> BatchArea::Areas() const {
    if (_useMultipleAreas) return _distanceCheckAreas;
    // Views the single member as a list of one, so that callers need no second path.
    return {&_distanceCheckArea, 1};
}

void BatchArea::TryAddElementToGroup(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isAreaDisabled) return;
    for (IManagedBatchBehaviour* element : ElementsOf(agent)) {
        // Started before any group is looked for, so the element is woken even if no group has its
        // material.
        StartRoutine(SleepCooldownRoutine(element));
        for (IManagedBatchGroup* group : _batchGroups) {
            // There is no stop at the first match: every group with this material gets the
            // element.
            if (!group || group->GroupMaterial() != element->GroupMaterial()) continue;
            group->SubscribeToBatchElement(*element);
            group->AddElementToGroup(*element);
        }
    }
}

void BatchArea::TryRemoveElementFromGroup(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isAreaDisabled) return;
    for (IManagedBatchBehaviour* element : ElementsOf(agent)) {
        for (IManagedBatchGroup* group : _batchGroups) {
            if (!group || group->GroupMaterial() != element->GroupMaterial()) continue;
            group->UnsubscribeFromBatchElement(*element);
            group->RemoveElementFromGroup(*element);
        }
    }
}

// The reference is taken by value because the routine outlives the call that starts it. The
// element may be destroyed during the wait, hence the test after it. Leaving the area does not
// cancel the wait.
Routine BatchArea::SleepCooldownRoutine(Ref<IManagedBatchBehaviour> element) {
    co_await Seconds(SleepCooldown);
    if (element) element->SetSleeping(false);
}

}  // namespace fernwick
