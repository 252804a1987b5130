#include "game/props/breakables/BreakableAudio.h"

namespace fernwick {

void BreakableAudio::Describe(Schema<BreakableAudio>& schema) { schema.Field("sound", &BreakableAudio::_sound); }

void BreakableAudio::OnDisable() {
    if (_breakable) _breakable->OnBreak.Remove(this, &BreakableAudio::OnBreak);
}

}  // namespace fernwick
