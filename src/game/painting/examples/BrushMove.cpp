/*
 * Declares the target to follow, which has to be given.
 */
#include "game/painting/examples/BrushMove.h"

namespace fernwick {

void BrushMove::Describe(Schema<BrushMove>& schema) { schema.Required("target", &BrushMove::_target); }

}  // namespace fernwick
