#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

class AquariumZone;
class DistanceCheckAgent;

/// Met when agents of one kind, guests by default, have come into the aquarium's water often enough. Each arrival
/// counts, the same guest's again too, and the count is kept in the save.
class AquariumActorsOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<AquariumActorsOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

private:
    void OnDestroy() override;
    void OnAgentEntered(DistanceCheckAgent& agent);
    void Unsubscribe();

    CheckAgentType _actorAgentType;
    int _requiredEnterCount = 25;

    std::vector<Ref<AquariumZone>> _aquariumZones;
    int _enterCount = 0;
};

}  // namespace fernwick
