#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace engine {
class Animator;
struct AnimationClip;
}  // namespace engine

namespace fernwick {

class GripBase;
class HandsGrabber;
class IActorCarryService;
struct MeleeAttackConfig;
class PlayerCamera;

/// Poses the hands that the player sees. It follows grabs and drops by itself; the rest is asked of it. Items bring
/// their own clips, which are swapped into the one controller's slots. A null clip means the controller's own.
class PlayerAnimatorService final : public Component {
public:
    using Clip = Asset<AnimationClip>;
    static constexpr int RightHandOverrideLayerIndex = 3;

    static void Describe(Schema<PlayerAnimatorService>& schema);

    void SetGrabAnimation(const Clip& grabAnimationClip);
    /// The first clip leads into the second, which loops until the stop.
    void PlayItemUsingAnimation(const Clip& startUsingClip, const Clip& usingClip);
    void StopItemUsingAnimation();
    /// With `manualAnimationStop` the hand stays at the end of the swing until the stop.
    void PlayItemAttackAnimation(const Clip& attackClip, bool manualAnimationStop = false);
    void StopItemAttackAnimation();
    /// The last swing again.
    void ItemHitAnimation();
    /// A punch towards the crosshair, with either hand unless the right one is full.
    void PlayFistAttackAnimation();
    void PlayPullItemAnimation();
    void PlayThrowAnimation(const Clip& animationOverride);
    /// For both hands, until the stop.
    void PlayActionAnimation(const Clip& clip);
    void StopActionAnimation();

private:
    /// The root of an arm, which clips leave alone so that a punch can carry it towards its mark.
    struct Hand {
        Ref<SceneObject> root;
        Vec3 originalLocalPosition;
        Ref<SceneObject> target;  ///< Rides on the player, so that a punch keeps up with a walk.
        Tween animation;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;

    void OnItemPickedUp(GripBase& grip, HandType hand);
    void OnItemDropped();
    void OnActorBonePickedUp() { SetHolding(true); }
    void OnActorBoneDropped() { SetHolding(false); }
    void OnActorBoneThrown();
    void SetHolding(bool holding);

    Hand MakeHand(SceneObject& root, std::string targetName);
    void HandHitAnimation();
    /// A punch of one hand towards the point, which it reaches halfway through; no farther than `maxDistance` from
    /// where the hand rests, when given.
    void MoveLeftHand(Vec3 targetPosition, float duration, std::optional<float> maxDistance = {});
    void MoveRightHand(Vec3 targetPosition, float duration, std::optional<float> maxDistance = {});
    void MoveHand(Hand& hand, Vec3 targetPosition, float duration, std::optional<float> maxDistance);
    Vec3 AdjustTargetPosition(const Hand& hand, Vec3 targetPosition, float maxDistance) const;
    void MoveHandToTarget(Hand& hand, Vec3 targetPosition, float duration);

    Ref<Animator> _playerAnimator;
    Ref<SceneObject> _leftHandRoot;
    Ref<SceneObject> _rightHandRoot;

    Ref<HandsGrabber> _handsGrabber;
    Ref<IActorCarryService> _actorCarryService;
    Ref<PlayerCamera> _playerCamera;
    Asset<MeleeAttackConfig> _meleeAttackConfig;

    Hand _leftHand;
    Hand _rightHand;
    bool _holdingItem = false;
    Tween _layerRestoreTween;
};

}  // namespace fernwick
