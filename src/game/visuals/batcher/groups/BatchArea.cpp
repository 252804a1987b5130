#include "game/visuals/batcher/groups/BatchArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"
#include "game/visuals/batcher/groups/IManagedBatchGroup.h"

namespace fernwick {
namespace {

/// Without those of any agent nested in it, which has events of its own.
std::vector<Ref<IManagedBatchBehaviour>> ElementsOf(DistanceCheckAgent& agent) {
    auto elements = agent.GetComponentsInChildren<IManagedBatchBehaviour>(Inactive::Include);
    std::erase_if(elements, [&](IManagedBatchBehaviour* element) { return element->Agent() != &agent; });
    return elements;
}

}  // namespace

void BatchArea::Describe(Schema<BatchArea>& schema) {
    schema.Field("useMultipleAreas", &BatchArea::_useMultipleAreas)
        .Field("distanceCheckArea", &BatchArea::_distanceCheckArea)
        .Field("distanceCheckAreas", &BatchArea::_distanceCheckAreas)
        .Field("isAreaDisabled", &BatchArea::_isAreaDisabled);
}

bool BatchArea::CanSkipArea(DistanceCheckArea& area) const { return std::ranges::count(Areas(), Ref(area)) == 0; }

void BatchArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void BatchArea::OnEnable() {
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        const int id = area->InstanceId();
        _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

void BatchArea::Start() { _batchGroups = GetComponentsInChildren<IManagedBatchGroup>(); }

void BatchArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        const int id = area.Handle().id;
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

std::span<const Ref<DistanceCheckArea>> BatchArea::Areas() const {
    if (_useMultipleAreas) return _distanceCheckAreas;
    return {&_distanceCheckArea, 1};
}

void BatchArea::TryAddElementToGroup(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isAreaDisabled) return;
    for (IManagedBatchBehaviour* element : ElementsOf(agent)) {
        StartRoutine(SleepCooldownRoutine(element));
        for (IManagedBatchGroup* group : _batchGroups) {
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

Routine BatchArea::SleepCooldownRoutine(Ref<IManagedBatchBehaviour> element) {
    co_await Seconds(SleepCooldown);
    if (element) element->SetSleeping(false);
}

}  // namespace fernwick
