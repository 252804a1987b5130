/*
 * Drives the animator of the player's hands through triggers, bools and clip slots, and moves the
 * arm roots by tween when a fist strikes. Grabs, drops and carried guests arrive as events while
 * the component is enabled; the other animations are started by calls from outside. Clips are put
 * into their slot before the trigger that plays them is set. A punch also picks a point in the
 * world, and the arm goes out to it and back within the length of the clip.
 */
#include "game/player/hands/PlayerAnimatorService.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Tweens.h"
#include "game/core/records/RecordService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/IActorCarryService.h"
#include "game/player/items/IItem.h"
#include "game/player/melee/MeleeAttackConfig.h"

namespace fernwick {
namespace {

namespace parameters {
// These name the controller's parameters. The plain strings given to SetOverride and ClipIn name
// clip slots instead, and some are spelled the same, as "Grab" and "Throw" are, so renaming one
// does not rename the other.
constexpr AnimatorId Grab = "Grab";
constexpr AnimatorId HitLeft = "HitLeft";
constexpr AnimatorId HitRight = "HitRight";
constexpr AnimatorId HitBlock = "HitBlock";
constexpr AnimatorId Throw = "Throw";
constexpr AnimatorId ConsumeStart = "ConsumeStart";
constexpr AnimatorId ConsumeEnd = "ConsumeEnd";
constexpr AnimatorId PullItem = "PullItem";
constexpr AnimatorId ActionStart = "ActionStart";
constexpr AnimatorId ActionEnd = "ActionEnd";
}  // namespace parameters

/// The share of the pull clip, at its end, in which the hand goes over to holding the tool.
constexpr float PullBlendShare = 0.2f;

}  // namespace

void PlayerAnimatorService::Describe(Schema<PlayerAnimatorService>& schema) {
    schema.Required("playerAnimator", &PlayerAnimatorService::_playerAnimator)
        .Required("leftHandRoot", &PlayerAnimatorService::_leftHandRoot)
        .Required("rightHandRoot", &PlayerAnimatorService::_rightHandRoot);
}

void PlayerAnimatorService::Inject(Container& services) {
    services.Fill(_handsGrabber, _playerCamera);
    _actorCarryService = services.TryResolve<IActorCarryService>();
    _meleeAttackConfig = services.Resolve<RecordService>()->GetRecord<MeleeAttackConfig>();
}

// The rest positions are read here, before a punch has moved the roots; each later punch returns
// its arm to them.
void PlayerAnimatorService::Awake() {
    _leftHand = MakeHand(*_leftHandRoot, "LeftHandTarget");
    _rightHand = MakeHand(*_rightHandRoot, "RightHandTarget");
}

PlayerAnimatorService::Hand PlayerAnimatorService::MakeHand(SceneObject& root, std::string targetName) {
    return {root, root.LocalPosition(), SceneObject::Create(std::move(targetName), &Owner())};
}

void PlayerAnimatorService::OnEnable() {
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnBeginGrab, &PlayerAnimatorService::OnItemPickedUp);
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndUngrab, &PlayerAnimatorService::OnItemDropped);
    // Only the carry events may be subscribed below this line, since it is not reached further in
    // a scene without a carry service.
    if (!_actorCarryService) return;
    ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnPickedUp,
                       &PlayerAnimatorService::OnActorBonePickedUp);
    ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnDropped, &PlayerAnimatorService::OnActorBoneDropped);
    ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnThrown, &PlayerAnimatorService::OnActorBoneThrown);
}

void PlayerAnimatorService::OnItemPickedUp(GripBase& grip, HandType) {
    // An item without IGrabbable leaves the slot as it is, which after a drop is the controller's
    // own clip. The hand closes either way.
    if (const auto grabbable = grip.GetPickup()->GetComponent<IGrabbable>())
        SetGrabAnimation(grabbable->GrabAnimationClip());
    SetHolding(true);
}

void PlayerAnimatorService::OnItemDropped() {
    SetGrabAnimation(nullptr);
    SetHolding(false);
}

// The "Throw" slot is left alone here, so a thrown guest gets whichever clip PlayThrowAnimation
// put there last.
void PlayerAnimatorService::OnActorBoneThrown() {
    SetHolding(false);
    _playerAnimator->SetTrigger(parameters::Throw);
}

void PlayerAnimatorService::SetHolding(bool holding) {
    _holdingItem = holding;
    _playerAnimator->SetBool(parameters::Grab, holding);
}

void PlayerAnimatorService::SetGrabAnimation(const Clip& grabAnimationClip) {
    _playerAnimator->SetOverride("Grab", grabAnimationClip);
}

void PlayerAnimatorService::PlayItemUsingAnimation(const Clip& startUsingClip, const Clip& usingClip) {
    // A stop that came while nothing was in use may have left this trigger set, and it would end
    // the new use as soon as it began.
    _playerAnimator->ResetTrigger(parameters::ConsumeEnd);
    _playerAnimator->SetOverride("ConsumeStart", startUsingClip);
    _playerAnimator->SetOverride("Consume", usingClip);
    _playerAnimator->SetTrigger(parameters::ConsumeStart);
}

void PlayerAnimatorService::StopItemUsingAnimation() { _playerAnimator->SetTrigger(parameters::ConsumeEnd); }

void PlayerAnimatorService::PlayItemAttackAnimation(const Clip& attackClip, bool manualAnimationStop) {
    _playerAnimator->SetOverride("HitRight", attackClip);
    // Written on every attack, so that a block left by an earlier swing does not hold this one.
    _playerAnimator->SetBool(parameters::HitBlock, manualAnimationStop);
    ItemHitAnimation();
}

void PlayerAnimatorService::StopItemAttackAnimation() { _playerAnimator->SetBool(parameters::HitBlock, false); }

// Leaves the slot and HitBlock as they are. After a fist attack the slot holds the controller's
// own clip again, not the item's.
void PlayerAnimatorService::ItemHitAnimation() { _playerAnimator->SetTrigger(parameters::HitRight); }

void PlayerAnimatorService::PlayFistAttackAnimation() {
    // Item swings share this slot, so it is emptied of their clip before HandHitAnimation plays it
    // and reads its length.
    _playerAnimator->SetOverride("HitRight", nullptr);
    HandHitAnimation();
}

void PlayerAnimatorService::PlayPullItemAnimation() {
    const auto setWeight = [this](float weight) {
        _playerAnimator->SetLayerWeight(RightHandOverrideLayerIndex, weight);
    };
    // The override layer would cover the pull clip on the right hand, so it is switched off at
    // once and faded back in near the end.
    setWeight(0);
    _playerAnimator->SetTrigger(parameters::PullItem);

    const float length = _playerAnimator->ClipIn("PullItem")->length;
    // A pull that starts before the last one has finished would otherwise have two tweens writing
    // the same weight.
    _layerRestoreTween.Kill();
    // The delay and the fade together last as long as the clip: for one of 1.5 seconds, the weight
    // stays at 0 for 1.2 seconds and climbs to 1 over the remaining 0.3.
    _layerRestoreTween =
        Tweens::Value(this, 0.0f, 1.0f, length * PullBlendShare, setWeight).SetDelay(length * (1 - PullBlendShare));
}

void PlayerAnimatorService::PlayThrowAnimation(const Clip& animationOverride) {
    _playerAnimator->SetOverride("Throw", animationOverride);
    _playerAnimator->SetTrigger(parameters::Throw);
}

void PlayerAnimatorService::PlayActionAnimation(const Clip& clip) {
    _playerAnimator->SetOverride("Action", clip);
    // As with ConsumeEnd, an unused stop must not cut the new action short.
    _playerAnimator->ResetTrigger(parameters::ActionEnd);
    _playerAnimator->SetTrigger(parameters::ActionStart);
}

void PlayerAnimatorService::StopActionAnimation() { _playerAnimator->SetTrigger(parameters::ActionEnd); }

void PlayerAnimatorService::HandHitAnimation() {
    const Ray aim = _playerCamera->ScreenCenterToRay();
    const float reach = _meleeAttackConfig->HitRaycastDistance;
    const std::optional<RaycastHit> hit = Physics::Raycast(aim, reach, _meleeAttackConfig->HitMask);
    // With nothing in range the fist still needs a mark, so it takes the point at full reach
    // straight ahead of the camera.
    const Vec3 target = hit ? hit->point : _playerCamera->Owner().TransformPoint(Vector::Forward * reach);

    const float reachOfFist = _meleeAttackConfig->FistMaxAttackDistance;
    if (!_holdingItem && Random::Value() >= _meleeAttackConfig->RightToLeftHandAttackChance) {
        _playerAnimator->SetTrigger(parameters::HitLeft);
        MoveLeftHand(target, _playerAnimator->ClipIn("HitLeft")->length, reachOfFist);
    } else {
        _playerAnimator->SetTrigger(parameters::HitRight);
        MoveRightHand(target, _playerAnimator->ClipIn("HitRight")->length, reachOfFist);
    }
}

void PlayerAnimatorService::MoveLeftHand(Vec3 targetPosition, float duration, std::optional<float> maxDistance) {
    MoveHand(_leftHand, targetPosition, duration, maxDistance);
}

void PlayerAnimatorService::MoveRightHand(Vec3 targetPosition, float duration, std::optional<float> maxDistance) {
    MoveHand(_rightHand, targetPosition, duration, maxDistance);
}

void PlayerAnimatorService::MoveHand(Hand& hand, Vec3 targetPosition, float duration,
                                     std::optional<float> maxDistance) {
    // Without a limit the hand goes all the way to the point, however far off it is.
    MoveHandToTarget(hand, maxDistance ? AdjustTargetPosition(hand, targetPosition, *maxDistance) : targetPosition,
                     duration);
}

Vec3 PlayerAnimatorService::AdjustTargetPosition(const Hand& hand, Vec3 targetPosition, float maxDistance) const {
    // Measured from the rest position and not from where the hand is now, so a punch that
    // interrupts another gains no extra reach. With a limit of 0.6 metres, a mark 2 metres away is
    // cut to 0.6 along the way, and one at 0.4 is reached exactly.
    const Vec3 rest = hand.root->Parent()->TransformPoint(hand.originalLocalPosition);
    return MoveTowards(rest, targetPosition, maxDistance);
}

void PlayerAnimatorService::MoveHandToTarget(Hand& hand, Vec3 targetPosition, float duration) {
    // Placed in the world once; as a child of the player's object it then moves along with it.
    hand.target->SetPosition(targetPosition);
    // The previous punch has to end first, or both sequences would move the same root.
    hand.animation.Kill();

    // The distance to the target is tweened, not the position, so the hand still lands on a target
    // that moves meanwhile.
    const auto offset = [&hand]() -> Vec3 { return hand.root->Position() - hand.target->Position(); };
    const auto setOffset = [&hand](Vec3 value) { hand.root->SetPosition(hand.target->Position() + value); };
    // Half the time goes out and half goes back: a clip of 0.5 seconds gives 0.25 each way. The
    // return runs in local space, so it ends at rest wherever the player has gone.
    hand.animation = Tweens::NewSequence(this)
                         .Append(Tweens::To(this, offset, setOffset, Vector::Zero, duration / 2).SetEase(Ease::InSine))
                         .Append(Tweens::LocalMove(*hand.root, hand.originalLocalPosition, duration / 2));
}

}  // namespace fernwick
