#include "game/player/hands/FxOnTrigger.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {

void FxOnTrigger::Describe(Schema<FxOnTrigger>& schema) { schema.Required("pressFx", &FxOnTrigger::_pressFx); }

// An effect may be left switched off in the prefab until it is first wanted, so that a tool lying about never steps it.
void FxOnTrigger::OnPressed() {
    if (!_pressFx->Owner().IsActive()) _pressFx->Owner().SetActive(true);
    _pressFx->Play();
}

void FxOnTrigger::OnUnpressed() { _pressFx->Stop(); }

}  // namespace fernwick
