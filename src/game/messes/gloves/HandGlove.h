#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/services/Container.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/hands/HandAffectable.h"

namespace engine {
struct AnimationClip;
}  // namespace engine

namespace fernwick {

class GripBase;
class HandsGrabber;
class InteractionInputSystem;
class PersistentUpdateService;
class PlayerAnimatorService;
class Pickup;

/// A rubber glove made for one hand. Taken, it goes onto its own hand and stays there, its bones following the hand's
/// after each pose; worn on the hand that water wets, it keeps the water off. It comes off with a pull at its cuff
/// along a short line, and falls loose once the pull has gone most of the way.
class HandGlove final : public Component,
                        public IHintableTarget,
                        public IHandAffectableLiquidBlocker,
                        public ICollisionListener {
public:
    static void Describe(Schema<HandGlove>& schema);

    Event<> OnEquipped;
    Event<> OnUnequipped;

    void Equip();
    void UnEquip();
    /// Offers the grip that fits the hand about to take it.
    void ChangeGrip(bool correctHand);
    void ResetToDefaultPose();
    /// Puts its bones where the hand's are.
    void OnUpdateHandsPose();
    bool IsEquipped() const { return _isEquipped; }
    HandType GetHandType() const { return _handType; }
    void GetSlapMoveDistance() const;

    /// The pull at the cuff begins from where the right hand is now, and ends when it is let go.
    void BeginSlap();
    void EndSlap();
    bool IsSlapHeld() const { return _isSlapHeld; }
    /// The glove put on last, while it is still worn.
    static Ref<HandGlove> LastEquipped();

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return {0, 0.2f, 0}; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Step(float deltaTime);
    void OnBeginGrab(GripBase& grip, HandType hand);
    void OnCollisionEnter(const Collision& collision) override;
    void WearOnHand();
    Vec3 RightHandPosition() const;

    HandType _handType = HandType::Right;
    std::vector<Ref<SceneObject>> _childJoints;
    std::vector<Ref<SceneObject>> _targetJoints;
    Ref<SceneObject> _collidersObject;
    Ref<GripBase> _correctHandGrip;
    Ref<GripBase> _otherHandGrip;
    Ref<GripBase> _slapHandGrip;
    Ref<SceneObject> _slapPoint;
    Ref<SceneObject> _slapDefaultPoint;
    Ref<SceneObject> _slapExitPoint;
    Ref<SceneObject> _slapScalePoint;
    float _unequipDistance = 0.9f;
    float _slapScaleMultiplier = 1;
    float _unequipDelay = 0.33f;
    Ref<SceneObject> _wornParent;         ///< What it rides on while worn: the hands.
    Ref<HandAffectable> _handAffectable;  ///< Optional: the hand that it keeps dry.
    Asset<AnimationClip> _pullClip;

    Ref<HandsGrabber> _handsGrabber;
    Ref<InteractionInputSystem> _input;
    Ref<PlayerAnimatorService> _animator;
    Ref<PersistentUpdateService> _updates;
    Ref<Pickup> _pickup;
    bool _isEquipped = false;
    bool _isSlapHeld = false;
    Vec3 _secondaryHandInitPosition;
    std::vector<Pose> _defaultPoses;
    float _slapMoveDistance = 0;
    float _currentUnequipDelay = 0;
    Tween _slapPointTween;
    Tween _poseTween;
    Tween _scaleTween;
    Tween _wearDelay;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
