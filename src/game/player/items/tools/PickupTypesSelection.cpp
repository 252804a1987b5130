#include "game/player/items/tools/PickupTypesSelection.h"

namespace fernwick {

void PickupTypesSelection::Describe(Schema<PickupTypesSelection>& schema) {
    schema.Required("pickups", &PickupTypesSelection::_pickups);
}

}  // namespace fernwick
