/*
 * Registers the component's one setting, the sound that it plays.
 */
#include "game/props/breakables/BreakableAudio.h"

namespace fernwick {

void BreakableAudio::Describe(Schema<BreakableAudio>& schema) { schema.Field("sound", &BreakableAudio::_sound); }

}  // namespace fernwick
