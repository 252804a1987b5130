#include "game/actors/references/ActorTaskTargets.h"

#include "engine/base/Random.h"
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {

void ActorTaskTargets::Describe(Schema<ActorTaskTargets>& schema) {
    schema.Field("targetPickupTypes", &ActorTaskTargets::_targetPickupTypes)
        .Field("targetPickupsUsingChance", &ActorTaskTargets::_targetPickupsUsingChance)
        .Field("targetPickupsMaxCount", &ActorTaskTargets::_targetPickupsMaxCount)
        .Required("pickupPooling", &ActorTaskTargets::_pickupPooling);
}

bool ActorTaskTargets::CanUseTargetPickupTypes() const {
    // Both are asked every time, the draw first, so that the sequence of draws does not depend on the pool.
    const bool drawn = Random::Range(0, _targetPickupsUsingChance) == 0;
    const bool crowded = _pickupPooling->HasBusyItemsMoreThan(_targetPickupsMaxCount, _targetPickupTypes);
    return drawn && !crowded;
}

}  // namespace fernwick
