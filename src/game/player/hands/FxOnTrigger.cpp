#include "game/player/hands/FxOnTrigger.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {

void FxOnTrigger::Describe(Schema<FxOnTrigger>& schema) { schema.Required("pressFx", &FxOnTrigger::_pressFx); }

void FxOnTrigger::OnPressed() { _pressFx->Play(); }

void FxOnTrigger::OnUnpressed() { _pressFx->Stop(); }

}  // namespace fernwick
