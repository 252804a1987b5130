/*
 * Makes the two aiming settings of a throw known to the schema under their data names.
 */
#include "game/player/throw/ThrowConfig.h"

namespace fernwick {

void ThrowConfig::Describe(Schema<ThrowConfig>& schema) {
    schema.Extends<Record>()
        .Field("lineOfSightDistance", &ThrowConfig::LineOfSightDistance)
        .Field("lineOfSightMask", &ThrowConfig::LineOfSightMask);
}

}  // namespace fernwick
