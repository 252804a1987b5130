#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class FireworksPack;

/// The launcher's trigger: the first rocket goes at the press, and the rest follow while it is held.
class FireworksPackAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<FireworksPackAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<FireworksPack> fireworksPack;
};

}  // namespace fernwick
