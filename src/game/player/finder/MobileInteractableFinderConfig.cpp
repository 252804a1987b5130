/*
 * Maps the item search's reach, aim tolerance and layer masks to the named fields of a record,
 * which `ItemFinderService` looks up when it is injected and reads as it searches.
 */
#include "game/player/finder/MobileInteractableFinderConfig.h"

namespace fernwick {

void MobileInteractableFinderConfig::Describe(Schema<MobileInteractableFinderConfig>& schema) {
    using Self = MobileInteractableFinderConfig;
    schema.Extends<Record>()
        .Field("radius", &Self::radius)
        .Field("maxDistance", &Self::maxDistance)
        .Field("outOfReachDistance", &Self::outOfReachDistance)
        .Field("gripLayerMask", &Self::gripLayerMask)
        .Field("occlusionLayerMask", &Self::occlusionLayerMask)
        .Field("bodyLayerMask", &Self::bodyLayerMask);
}

}  // namespace fernwick
