/*
 * Forwards the start and stop of use to an attackable, and does nothing where none was found.
 */
#include "game/player/adapters/AttackableAsUsable.h"

namespace fernwick {

void AttackableAsUsable::Describe(Schema<AttackableAsUsable>& schema) { schema.NoSettings(); }

void AttackableAsUsable::BeginUse() {
    if (_attackable) _attackable->StartAttack();
}

void AttackableAsUsable::StopUse() {
    if (_attackable) _attackable->EndAttack();
}

}  // namespace fernwick
