/*
 * Looks up an item's capabilities once, on waking, and caches them for the getters. A component
 * added later goes unnoticed, and a derived class that overrides Awake must call this one.
 */
#include "game/player/items/ItemBase.h"

namespace fernwick {

void ItemBase::Awake() {
    _hoverable = GetComponent<IHoverable>();
    _throwable = GetComponent<IThrowable>();
    _interactable = GetComponent<IInteractable>();
    _attackable = GetComponent<IAttackable>();
    _usable = GetComponent<IUsable>();
    _externalUsable = GetComponent<IExternalUsable>();
}

}  // namespace fernwick
