/*
 * Keeps a list of the areas that a thing is in, with a short grace after it leaves one. The
 * distance check system reports to OnInArea and OnLeaveArea for this object's own agent; both go
 * through Visit, which adds or renews an entry, and UpdateStep runs the grace down and drops what
 * has expired. Awake has to find the agent first, since OnEnable and OnDisable register and
 * unregister under its id.
 */
#include "game/messes/toilets/ToiletFadable.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = ToiletFadable;

void ToiletFadable::Describe(Schema<ToiletFadable>& schema) { schema.Required("renderers", &Self::_renderers); }

void ToiletFadable::Inject(Container& services) { services.Fill(_distanceCheckSystem, _persistentUpdateService); }

void ToiletFadable::Awake() {
    _agent = GetComponent<DistanceCheckAgent>();
    if (!_agent)
        throw std::invalid_argument(Owner().Path() + " takes on the restroom's haze without a DistanceCheckAgent");
    // Rooms, stalls and zones lie one over another: room for as many as a thing carried about may stand in at once.
    _visitedAreas.reserve(MostAreasAtOnce);
}

void ToiletFadable::OnEnable() {
    const int agent = _agent->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaForAgent(agent, DistanceCheckEvents::AnyZone, {this, &Self::OnInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaForAgent(agent, DistanceCheckEvents::AnyZone,
                                                           {this, &Self::OnLeaveArea});
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void ToiletFadable::OnDisable() {
    // The club's services may go first as it closes.
    if (!_distanceCheckSystem || !_persistentUpdateService) return;
    const int agent = _agent->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaForAgent(agent, DistanceCheckEvents::AnyZone, {this, &Self::OnInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaForAgent(agent, DistanceCheckEvents::AnyZone,
                                                         {this, &Self::OnLeaveArea});
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ToiletFadable::OnInArea(DistanceCheckAgent&, DistanceCheckArea& area) { Visit(area, true); }

void ToiletFadable::OnLeaveArea(DistanceCheckAgent&, DistanceCheckArea& area) { Visit(area, false); }

// Holds one entry for an area, however often it is reported, and gives it the full delay again on
// both entering and leaving. Coming back within the delay therefore revives the old entry instead
// of adding a second.
void ToiletFadable::Visit(DistanceCheckArea& area, bool inside) {
    auto visit = std::ranges::find_if(_visitedAreas, [&](const VisitArea& v) { return v.area.Get() == &area; });
    if (visit == _visitedAreas.end()) visit = _visitedAreas.insert(_visitedAreas.end(), VisitArea{.area = &area});
    visit->isInArea = inside;
    visit->exitDelay = visitClearDelay;
}

void ToiletFadable::UpdateStep(float deltaTime) {
    bool expired = false;
    for (VisitArea& visit : _visitedAreas) {
        // Only an area that was left counts down, so one that it is still in cannot expire. With a
        // delay of 0.2 and steps of 0.1, the entry falls to 0.1 and then to 0, and goes on that
        // second step.
        if (!visit.isInArea) visit.exitDelay -= deltaTime;
        expired = expired || visit.exitDelay <= 0;
    }
    // Erasing waits until the loop is over, as removing entries from the vector inside it would
    // invalidate the iteration.
    if (expired) std::erase_if(_visitedAreas, [](const VisitArea& visit) { return visit.exitDelay <= 0; });
}

}  // namespace fernwick
