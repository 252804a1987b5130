/*
 * Registers the marker with a schema that has no settings.
 */
#include "game/aquarium/shark/AquariumSharkGrabLogic.h"

namespace fernwick {

void AquariumSharkGrabLogic::Describe(Schema<AquariumSharkGrabLogic>& schema) { schema.NoSettings(); }

}  // namespace fernwick
