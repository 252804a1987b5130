#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class Bow;
class GripBase;
class Pickup;
enum class HandType;

/// The bow's trigger: held, it draws; let go, it shoots. Taking the bow puts an arrow on it, and letting it go drops
/// that arrow.
class BowAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<BowAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);

    Asset<Sprite> _useSprite;
    Ref<Bow> bow;
    Ref<Pickup> pickup;
};

}  // namespace fernwick
