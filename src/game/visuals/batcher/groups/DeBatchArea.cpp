#include "game/visuals/batcher/groups/DeBatchArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/BatchArea.h"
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
        _inside.push_back(agent);
        StartRoutine(SleepAgainRoutine(agent, element));
    }
}

// A batch area that takes the object in the same moment clears its sleep flag a little later, behind its groups'
// backs. The element would then stay out of them even after it left here, since only a sleeping one is woken.
Routine DeBatchArea::SleepAgainRoutine(Ref<DistanceCheckAgent> agent, Ref<IManagedBatchBehaviour> element) {
    co_await Seconds(BatchArea::SleepCooldown);
    co_await NextFrame();
    if (agent && element && std::ranges::count(_inside, agent) > 0) element->ForceSleep();
}

void DeBatchArea::IncludeObjectInGroups(DistanceCheckAgent& agent, DistanceCheckArea&) {
    std::erase(_inside, Ref(agent));
    if (const auto element = agent.GetComponentInChildren<IManagedBatchBehaviour>(Inactive::Include)) {
        element->ForceWake();
    }
}

}  // namespace fernwick
