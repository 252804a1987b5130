/*
 * Describes the module with the fields of `ActorModule` alone.
 */
#include "game/actors/references/AudioModule.h"

namespace fernwick {

void AudioModule::Describe(Schema<AudioModule>& schema) { schema.Extends<ActorModule>(); }

}  // namespace fernwick
