#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class MeleeAttackService;
class PlayerAnimatorService;
class Shocker;

/// The shocker's button: a press jabs with it and switches it on for a second, or until the button is let go.
class ShockerAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<ShockerAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Inject(Container& services) override;
    Routine SwitchOffLater();

    Ref<Shocker> _shocker;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _attackClip;
    float _damage = 0;
    float _impulsePower = 10;    ///< Newton seconds of the jab.
    float _hitDelay = 0.1f;      ///< Seconds from the press to the jab.
    float _shockerDuration = 1;  ///< Seconds that a press keeps it on.

    Ref<MeleeAttackService> _attackService;
    Ref<PlayerAnimatorService> _playerAnimatorService;
    RoutineHandle _switchOff;
};

}  // namespace fernwick
