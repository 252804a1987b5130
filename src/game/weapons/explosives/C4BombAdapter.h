#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class C4Bomb;
class ThrowService;

/// The hit button on the bomb: a tap starts its countdown and lobs it.
class C4BombAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<C4BombAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override { StopPressFeedback(); }

private:
    void Inject(Container& services) override;
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<C4Bomb> _explosive;
    Ref<ThrowService> _throwService;
};

}  // namespace fernwick
