#include "game/player/items/tools/PickupTypesSelection.h"

namespace fernwick {

void PickupTypesSelection::Describe(Schema<PickupTypesSelection>& schema) {
    schema.Required("pickups", &PickupTypesSelection::_pickups).Field("accepts", &PickupTypesSelection::_accepts);
}

bool PickupTypesSelection::Takes(PickupTypes tool) const {
    return std::ranges::find(_pickups, tool) != _pickups.end() || std::ranges::find(_accepts, tool) != _accepts.end();
}

}  // namespace fernwick
