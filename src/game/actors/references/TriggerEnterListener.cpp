/*
 * Declares no settings; the header forwards both trigger callbacks inline.
 */
#include "game/actors/references/TriggerEnterListener.h"

namespace fernwick {

void TriggerEnterListener::Describe(Schema<TriggerEnterListener>& schema) { schema.NoSettings(); }

}  // namespace fernwick
