/*
 * Finds the C4Bomb beside it in Awake; SetOff presses it, which does nothing while its _isExplode
 * is set.
 */
#include "game/weapons/explosives/C4BombAdapter.h"

#include "game/weapons/explosives/C4Bomb.h"

namespace fernwick {

void C4BombAdapter::Describe(Schema<C4BombAdapter>& schema) { schema.Extends<ThrowExplosiveAdapter>(); }

void C4BombAdapter::Awake() { _explosive = GetComponent<C4Bomb>(); }

void C4BombAdapter::SetOff() {
    if (_explosive) _explosive->OnPressed();
}

}  // namespace fernwick
