#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class FirePistol;

/// The flame gun's trigger: fire while the hit button is held.
class FirePistolAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<FirePistolAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<FirePistol> _firePistol;
};

}  // namespace fernwick
