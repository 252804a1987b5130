/*
 * Keeps the list of agents in the tank's water and answers from it where the shark is. The
 * distance check system reports comings and goings for the check area while the zone is enabled.
 * Both handlers change the list first and raise their event afterwards, so a listener that asks
 * Contains or the shark queries gets the new state.
 */
#include "game/aquarium/zone/AquariumZone.h"

#include "game/aquarium/shark/Shark.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = AquariumZone;

void AquariumZone::Describe(Schema<AquariumZone>& schema) {
    schema.Field("shark", &Self::_shark)
        .Required("checkArea", &Self::_checkArea)
        .Required("affectColor", &Self::_affectColor)
        .Required("affectColor2", &Self::_affectColor2);
}

void AquariumZone::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void AquariumZone::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

void AquariumZone::OnDisable() {
    // Either reference may be null by now, and then there is nothing to take the handlers off.
    if (!_distanceCheckSystem || !_checkArea) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeave});
}

bool AquariumZone::Contains(const DistanceCheckAgent& agent) const {
    return std::ranges::any_of(_agentsInArea, [&](const Ref<DistanceCheckAgent>& in) { return in.Get() == &agent; });
}

Bounds AquariumZone::WaterBounds() const { return _checkArea->GetWorldBounds(); }

bool AquariumZone::IsContainShark() const {
    if (!_shark) return false;
    const Ref<DistanceCheckAgent> head = _shark->HeadAgent(), tail = _shark->TailAgent();
    return head && tail && Contains(*head) && Contains(*tail);
}

// True when exactly one end is in: head in and tail out gives true, both in or both out gives
// false. An end with no agent counts as out.
bool AquariumZone::IsPartialyContainShark() const {
    if (!_shark) return false;
    const Ref<DistanceCheckAgent> head = _shark->HeadAgent(), tail = _shark->TailAgent();
    return (head && Contains(*head)) != (tail && Contains(*tail));
}

bool AquariumZone::IsSharkIn(const std::vector<Ref<AquariumZone>>& zones) {
    return std::ranges::any_of(zones, [](const Ref<AquariumZone>& zone) {
        return zone && (zone->IsContainShark() || zone->IsPartialyContainShark());
    });
}

// Each zone is asked on its own, so a head in one zone and a tail in another is not wholly in,
// though IsSharkIn is true for it.
bool AquariumZone::IsSharkWhollyIn(const std::vector<Ref<AquariumZone>>& zones) {
    return std::ranges::any_of(zones, [](const Ref<AquariumZone>& zone) { return zone && zone->IsContainShark(); });
}

void AquariumZone::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    // An agent already listed is not announced or wetted again. The list outlives OnDisable, so
    // this also holds for one reported anew after the zone is switched back on.
    if (Contains(agent)) return;
    _agentsInArea.emplace_back(&agent);
    OnAgentEntered(agent);
    // A hand dipped in is wet through at once.
    if (const Ref<HandAffectable> hand = agent.GetComponent<HandAffectable>())
        hand->AffectLiquid(_affectColor, _affectColor2, 1);
}

void AquariumZone::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const auto found =
        std::ranges::find_if(_agentsInArea, [&](const Ref<DistanceCheckAgent>& in) { return in.Get() == &agent; });
    // Leaving without having been listed raises no event, so listeners get a departure only after
    // an arrival.
    if (found == _agentsInArea.end()) return;
    _agentsInArea.erase(found);
    OnAgentLeaved(agent);
}

}  // namespace fernwick
