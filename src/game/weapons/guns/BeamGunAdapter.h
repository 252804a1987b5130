#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class BeamGun;
class PlayerAnimatorService;

/// The button of a beam gun in the hand: the beam runs while it is held, and the hand takes its firing pose.
class BeamGunAdapter : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<BeamGunAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return _useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Inject(Container& services) override;
    void Awake() override;

    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startShootingClip;
    Asset<AnimationClip> _shootingWhileHoldingClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<BeamGun> _gun;
};

/// The laser's.
class LaserGunAdapter final : public BeamGunAdapter {
public:
    static void Describe(Schema<LaserGunAdapter>& schema) { schema.Extends<BeamGunAdapter>(); }
};

/// The freeze ray's.
class KreoGunAdapter final : public BeamGunAdapter {
public:
    static void Describe(Schema<KreoGunAdapter>& schema) { schema.Extends<BeamGunAdapter>(); }
};

}  // namespace fernwick
