/*
 * A marker without settings, which DraggingInputs looks for on touched UI.
 */
#include "game/player/input/touch/CameraDragSurface.h"

namespace fernwick {

void CameraDragSurface::Describe(Schema<CameraDragSurface>& schema) { schema.NoSettings(); }

}  // namespace fernwick
