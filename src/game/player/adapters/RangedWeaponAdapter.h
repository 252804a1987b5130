#pragma once

#include "game/player/adapters/Cooldown.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class IShootable;
class MeleeAttackService;
class PlayerAnimatorService;

/// Fires the `IShootable` beside it at a steady rate, or clubs what is too near to shoot.
class RangedWeaponAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<RangedWeaponAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Update() override;
    void Club();
    void TryToShoot();

    bool _holdToShoot = false;     ///< It goes on firing while the button is down.
    float _delayBetweenShots = 0;  ///< Seconds.
    Asset<AnimationClip> _attackClip;
    Asset<Sprite> _useSprite;
    bool _useMeleeAttack = false;
    Asset<AnimationClip> _meleeAttackClip;
    float _delayBetweenMeleeAttacks = 0;  ///< Seconds, in which it does not fire either.
    float _meleeHitDelay = 0;             ///< Seconds; 0 for a fist's.
    float _meleeImpulsePower = 0;         ///< Newton seconds; 0 for a fist's.
    Vec2 _meleeDamage;                    ///< Least and most.

    Ref<MeleeAttackService> _meleeAttackService;
    Ref<PlayerAnimatorService> _playerAnimatorService;

    Ref<IShootable> _shootable;
    bool _holdingTrigger = false;
    Cooldown _shot;
    Cooldown _meleeAttack;
};

}  // namespace fernwick
