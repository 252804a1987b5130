#include "game/aquarium/glass/AquariumGlass.h"

namespace fernwick {

void AquariumGlass::Describe(Schema<AquariumGlass>& schema) { schema.NoSettings(); }

}  // namespace fernwick
