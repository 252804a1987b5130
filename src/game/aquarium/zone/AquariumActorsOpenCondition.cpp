/*
 * Counts arrivals in the aquarium zones and opens the task item when there have been enough.
 * Initialize takes the count up from the save, then listens to the zones it finds, unless the
 * condition is already met. OnAgentEntered writes the new count to the save before it reports
 * progress, so a restart goes on from there.
 */
#include "game/aquarium/zone/AquariumActorsOpenCondition.h"

#include "game/aquarium/zone/AquariumZone.h"
#include "game/progress/save/SaveService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

void AquariumActorsOpenCondition::Describe(Schema<AquariumActorsOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>()
        .Required("actorAgentType", &AquariumActorsOpenCondition::_actorAgentType)
        .Field("requiredEnterCount", &AquariumActorsOpenCondition::_requiredEnterCount);
}

float AquariumActorsOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    if (_requiredEnterCount <= 0) return 0;
    return std::clamp(static_cast<float>(_enterCount) / static_cast<float>(_requiredEnterCount), 0.0f, 1.0f);
}

void AquariumActorsOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _enterCount = Save().GetConditionCount(SaveId());
    // A saved count that already reaches the requirement opens the item here, without listening to
    // any zone.
    if (_enterCount >= _requiredEnterCount) {
        OpenTaskItem();
        return;
    }
    _aquariumZones = FindComponents<AquariumZone>();
    for (const Ref<AquariumZone>& zone : _aquariumZones)
        zone->OnAgentEntered.Add(this, &AquariumActorsOpenCondition::OnAgentEntered);
}

void AquariumActorsOpenCondition::OnAgentEntered(DistanceCheckAgent& agent) {
    if (agent.AgentType() != _actorAgentType) return;
    ++_enterCount;
    Save().SetConditionCount(SaveId(), _enterCount);
    NotifyProgressChanged();
    if (_enterCount < _requiredEnterCount) return;
    // Listening ends before the item opens, so later arrivals no longer change the saved count.
    Unsubscribe();
    OpenTaskItem();
}

void AquariumActorsOpenCondition::Unsubscribe() {
    for (const Ref<AquariumZone>& zone : _aquariumZones) {
        if (zone) zone->OnAgentEntered.Remove(this, &AquariumActorsOpenCondition::OnAgentEntered);
    }
    // With the list empty, the second call from OnDestroy does nothing.
    _aquariumZones.clear();
}

void AquariumActorsOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
