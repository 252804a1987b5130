#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class GassSpray;

/// The gas spray's button: it sprays while the hit button is held.
class GassSprayAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<GassSprayAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Awake() override;

    Asset<Sprite> _useSprite;
    Ref<GassSpray> _spray;
};

}  // namespace fernwick
