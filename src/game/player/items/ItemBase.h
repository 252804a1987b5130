#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

/// An item whose capabilities are the components beside it, as they were when it woke.
class ItemBase : public Component, public IItem {
public:
    Ref<IHoverable> Hoverable() const override { return _hoverable; }
    Ref<IThrowable> Throwable() const override { return _throwable; }
    Ref<IInteractable> Interactable() const override { return _interactable; }
    Ref<IAttackable> Attackable() const override { return _attackable; }
    Ref<IUsable> Usable() const override { return _usable; }
    Ref<IExternalUsable> ExternalUsable() const override { return _externalUsable; }

protected:
    void Awake() override;

private:
    Ref<IHoverable> _hoverable;
    Ref<IThrowable> _throwable;
    Ref<IInteractable> _interactable;
    Ref<IAttackable> _attackable;
    Ref<IUsable> _usable;
    Ref<IExternalUsable> _externalUsable;
};

}  // namespace fernwick
