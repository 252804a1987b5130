/*
 * Holds the tools a target hands out apart from those it merely accepts, and answers for both at
 * once.
 */
#include "game/player/items/tools/PickupTypesSelection.h"

#include "engine/base/Lists.h"

namespace fernwick {

void PickupTypesSelection::Describe(Schema<PickupTypesSelection>& schema) {
    schema.Required("pickups", &PickupTypesSelection::_pickups).Field("accepts", &PickupTypesSelection::_accepts);
}

// A tool found only in the accepted list counts too, though Pickups does not offer it.
bool PickupTypesSelection::Takes(PickupTypes tool) const {
    return Contains(_pickups, tool) || Contains(_accepts, tool);
}

}  // namespace fernwick
