#pragma once

#include "engine/animation/clips/AnimationClip.h"
#include "engine/scene/Layers.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class Drotic;
class HandsGrabber;
class PlayerAnimatorService;
class PlayerCamera;

/// The dart's button: held, it charges for a second; let go, the dart leaves the hand for what is in the middle of
/// the view, the harder the longer it was held.
class DroticAdapter final : public PressFeedback, public IAttackable {
public:
    static void Describe(Schema<DroticAdapter>& schema);

    Asset<Sprite> AttackSprite() const override { return useSprite; }
    void StartAttack() override;
    void EndAttack() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    Routine Charge();
    Vec3 ThrowDirection() const;

    Ref<Drotic> drotic;
    Vec2 throwForce{4, 1};  ///< Newton seconds at a full charge: along the aim, and up the view.
    Asset<AnimationClip> startUseClip;
    Asset<AnimationClip> usingClip;
    Asset<Sprite> useSprite;
    float _chargeDuration = 1;  ///< Seconds to a full charge.
    LayerMask _aimMask = LayerMask::Everything;
    float _aimRange = 100;  ///< Metres.

    Ref<HandsGrabber> _handsGrabber;
    Ref<PlayerCamera> _playerCamera;
    Ref<PlayerAnimatorService> _playerAnimatorService;

    float _chargeAmount = 0;
    bool _isMobileCharging = false;
    RoutineHandle _charge;
};

}  // namespace fernwick
