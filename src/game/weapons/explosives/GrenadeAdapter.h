#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class Grenade;
class ThrowService;

/// The hit button on the grenade: a tap pulls the pin and lobs it.
class GrenadeAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<GrenadeAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override { StopPressFeedback(); }

private:
    void Inject(Container& services) override;
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<Grenade> _explosive;
    Ref<ThrowService> _throwService;
};

}  // namespace fernwick
