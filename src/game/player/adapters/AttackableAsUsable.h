#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

/// Puts the attack of the item beside it on the use button too.
class AttackableAsUsable final : public Component, public IUsable {
public:
    static void Describe(Schema<AttackableAsUsable>& schema);

    Asset<Sprite> UseSprite() const override { return _attackable ? _attackable->AttackSprite() : nullptr; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Awake() override { _attackable = GetComponent<IAttackable>(); }

    Ref<IAttackable> _attackable;
};

}  // namespace fernwick
