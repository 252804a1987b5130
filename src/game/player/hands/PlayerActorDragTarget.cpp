/*
 * Registers the drag target with a schema without any settings.
 */
#include "game/player/hands/PlayerActorDragTarget.h"

namespace fernwick {

void PlayerActorDragTarget::Describe(Schema<PlayerActorDragTarget>& schema) { schema.NoSettings(); }

}  // namespace fernwick
