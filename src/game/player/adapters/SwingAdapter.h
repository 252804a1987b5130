#pragma once

#include "game/player/adapters/Cooldown.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"
#include "game/player/melee/MeleeAttackService.h"

namespace fernwick {

class PlayerAnimatorService;

/// What the weapons that are swung share: a rate limit, a clip and a blow of random strength.
class SwingAdapter : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<SwingAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void EndAttack() override { StopPressFeedback(); }

protected:
    void Inject(Container& services) override;
    /// False while the last swing is too recent.
    bool TrySwing();
    /// The blow comes from `weapon`, or from the adapter's own object when it names none.
    void Strike(std::function<void(Vec3 point)> onHit = {}, Ref<SceneObject> weapon = {});
    float ImpulsePower() const { return _impulsePower; }

private:
    float _minDamage = 1;
    float _maxDamage = 10;
    float _impulsePower = 10;  ///< Newton seconds.
    float _hitDelay = 0.1f;    ///< Seconds from the press to the blow: about half of the clip.
    float _attackDelay = 0;    ///< Least seconds between two swings.
    Asset<AnimationClip> _attackClip;
    Asset<Sprite> _useSprite;

    Ref<MeleeAttackService> _attackService;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    Cooldown _attack;
};

}  // namespace fernwick
