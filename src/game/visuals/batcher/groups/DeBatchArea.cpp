#include "game/visuals/batcher/groups/DeBatchArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"

namespace fernwick {

void DeBatchArea::Describe(Schema<DeBatchArea>& schema) {
    schema.Required("distanceCheckArea", &DeBatchArea::_distanceCheckArea);
}

void DeBatchArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void DeBatchArea::OnEnable() {
    const int id = _distanceCheckArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(id, {this, &DeBatchArea::ExcludeObjectFromGroups});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(id, {this, &DeBatchArea::IncludeObjectInGroups});
}

void DeBatchArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    const int id = _distanceCheckArea.Handle().id;
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(id, {this, &DeBatchArea::ExcludeObjectFromGroups});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(id, {this, &DeBatchArea::IncludeObjectInGroups});
}

void DeBatchArea::ExcludeObjectFromGroups(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const auto element = agent.GetComponentInChildren<IManagedBatchBehaviour>(Inactive::Include)) {
        element->ForceSleep();
    }
}

void DeBatchArea::IncludeObjectInGroups(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const auto element = agent.GetComponentInChildren<IManagedBatchBehaviour>(Inactive::Include)) {
        element->ForceWake();
    }
}

}  // namespace fernwick
