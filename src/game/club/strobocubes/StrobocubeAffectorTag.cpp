/*
 * A bare marker without settings, which StrobocubesLogic looks up on agents.
 */
#include "game/club/strobocubes/StrobocubeAffectorTag.h"

namespace fernwick {

void StrobocubeAffectorTag::Describe(Schema<StrobocubeAffectorTag>& schema) { schema.NoSettings(); }

}  // namespace fernwick
