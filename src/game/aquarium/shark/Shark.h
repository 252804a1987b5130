#pragma once

#include "engine/assets/Asset.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/tweens/Tween.h"
#include "game/aquarium/shark/SharkSpine.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Animator;
class Collider;
class ConfigurableJoint;
class Material;
class ParticleSystem;
class Renderer;
class RigidBody;
}  // namespace engine

namespace fernwick {

class DistanceCheckAgent;
class EyeTarget;
class GripBase;
class ObjectActivityController;
class PersistentUpdateService;
class Pickup;
class PickupDistanceUngrabber;
class SharkEyesModule;

/// The aquarium's shark: a chain of bodies held together by joints, each of whose rotations is drawn every frame
/// towards the same bone of an animated copy. How far it follows the animation and how far it hangs loose is its
/// animation weight. While it swims its head is kinematic and whoever steers it moves it; taken by the player, shot
/// or lying outside the water it goes loose. It also opens and shuts its jaw, is stunned by a shot, settles when it
/// is left lying outside, and is put back where it started.
class Shark final : public Component,
                    public IGravityPistolAffectable,
                    public IGunAffectable,
                    public ICollisionListener,
                    public IActivationHandler {
public:
    static void Describe(Schema<Shark>& schema);

    /// What it is doing, as far as its own components care: the animator is never told.
    enum class AnimationState { Swim, AquariumGrab, Grab, Idle };

    /// A hand took one of its parts (after a stun is called off), or the gravity pistol took it.
    Event<> OnGrabbed;
    /// A hand let go of one of its parts, or the gravity pistol let go: it may still be held by another.
    Event<> OnUngrabbed;
    Event<> OnHitStunEnded;
    /// Before anything else that a shot does.
    Event<> OnForceReleaseBite;
    /// One of its parts is pressed into a wall or the floor further than it gives: whatever drags it there, a hand
    /// that holds it or jaws shut on a hand, lets go before the part goes through.
    Event<> OnPressedIntoScenery;
    /// Something may have ended its rest out of sight: it was seen, woken, taken or on its way into a hand, shot,
    /// bitten into, or put back. Whatever of it left the frame's updates while it rested comes back on this, and asks
    /// again whether it may rest.
    Event<> OnStirred;

    Ref<SceneObject> FocusPoint() const { return _focusPoint; }
    float FocusDistance() const { return _focusDistance; }
    Ref<Pickup> GetPickup() const { return _pickup; }
    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }
    const std::vector<Ref<SceneObject>>& GrabColliders() const { return _grabColliders; }
    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    const std::vector<Ref<RigidBody>>& Rigidbodies() const { return _rigidbodies; }
    Ref<SceneObject> EatPoint() const { return _eatPoint; }
    /// The jaw's, which ties it to the head.
    Ref<ConfigurableJoint> MouthJoint() const { return _mouthJoint; }
    Ref<DistanceCheckAgent> HeadParticleAgent() const { return _headParticleAgent; }
    Ref<DistanceCheckAgent> TailParticleAgent() const { return _tailParticleAgent; }
    Ref<DistanceCheckAgent> HeadAgent() const { return _headAgent; }
    Ref<DistanceCheckAgent> TailAgent() const { return _tailAgent; }
    Ref<DistanceCheckAgent> MainAgent() const { return _mainAgent; }
    const std::vector<Ref<DistanceCheckAgent>>& BodyPartAgents() const { return _bodyPartAgents; }
    bool IsBodyPartAgent(const DistanceCheckAgent& agent) const;
    bool IsGravityPistolGrabbed() const { return _isGravityPistolGrab; }
    AnimationState CurrentAnimationState() const { return _animationState; }
    bool IsActorAttached() const { return _isActorAttached; }
    const Asset<Material>& SharkMaterial() const { return _sharkMaterial; }
    Ref<EyeTarget> GetEyeTarget() const { return _eyeTarget; }
    Ref<SceneObject> LeftEye() const { return _leftEye; }
    Ref<SceneObject> RightEye() const { return _rightEye; }
    Ref<SharkEyesModule> EyesModule() const { return _eyesModule; }
    bool IsHitStunned() const { return _isHitStunned; }
    void SetIsHitStunned(bool stunned) {
        _isHitStunned = stunned;
        if (stunned) Stir();
    }
    float AnimationWeight() const { return _animationWeight; }
    float TargetAnimationWeight() const { return _targetAnimationWeight; }
    void SetTargetAnimationWeight(float weight) { _targetAnimationWeight = weight; }
    /// Degrees about the jaw's hinge that the jaw is being turned to, and is turned to now.
    float TargetMouthAngle() const { return _targetMouthRotation.x; }
    float CurrentMouthAngle() const;
    /// While it swims free under its whole animation its body, hips and tail are kinematic and are laid along the
    /// animated copy from wherever its head is going, the jaw as its joint would open it: there is nothing for the
    /// physics to solve. Anything that takes
    /// hold of it, stuns it or hangs in its jaws, or any loosening of its animation, gives them back to their joints.
    bool IsRidingAnimation() const { return _isRiding; }
    /// Taken in the water by its head, body, hips or tail, the rest of it is drawn after that part as a rope is, from
    /// either end of it: each part kept its length from the one nearer the hand and turned along the rope, kinematic,
    /// passing through the player. Hauled out through the hatch, they come through the opening that the part in the
    /// hand went through, whichever way the hand holds it; once the whole of it is out, they are given back to their
    /// joints. None trails the jaw, which hangs on the head. Null ends it.
    void SetTrailing(const Ref<Pickup>& held);
    bool IsTrailing() const { return _spine.Held() != nullptr; }

    /// A hand on any of its parts, or an outside hold such as the gravity pistol's.
    bool IsGrabbed() const;
    /// A hand, or an outside hold, on any of its parts; the gravity pistol's own mark is not asked.
    bool IsHandGrabbed() const;
    /// A hand holds one of its parts, or is bringing one in.
    bool IsInHand() const;
    bool CanSettleOutsideAquarium() const;
    /// Asleep and swimming free where the camera cannot see it: its swim stands still until it is seen or wakes,
    /// and goes on from there. What is never seen moving cannot be seen to stop.
    bool IsRestingUnseen() const;
    /// Its own steps have left the frame's updates, resting out of sight, until it is stirred.
    bool IsOutOfTheFrame() const { return _outOfTheFrame; }

    void OnActivateObject() override { Stir(); }
    void OnDeactivateObject() override {}

    void ChangeAnimationState(AnimationState state);
    void SetDistanceUngrabbersActive(bool active);
    void UpdateAnimatorSpeed(float speed);
    /// 0 follows the animation, 1 hangs loose.
    void UpdateTargetRagdoll(float targetRagdoll) { _targetAnimationWeight = 1 - targetRagdoll; }
    void UpdateGravityState(bool state);
    /// 0 gives the joints' drives their lower spring, 1 their upper.
    void UpdateJointDrive(float forceDrive);
    /// Bulges the material and puts the mouth's colliders away while something is pushed into the mouth.
    void UpdateDeformStrengthValue(float strength);
    void ChangeHeadBubblesFxState(bool state);
    void ChangeTailBubblesFxState(bool state);
    /// Whether it meets the tank's own walls; it passes through them while it swims.
    void ChangeAquariumRoomCollision(bool state);
    void ChangeCollidersState(bool state);
    /// Fades its head's motion out over half a second, then makes it kinematic for whoever steers it.
    void ActivateKinematic();
    void DeactivateKinematic();
    void OpenMouth(float range);
    void CloseMouth() { _targetMouthRotation = {}; }
    void OpenMouthImmediate(float range);
    void CloseMouthImmediate();
    void CheckForOpenCloseMouth();
    void StopOpenCloseMouthLoop() { _jawLoop.Stop(); }
    void SetActorAttached();
    void ClearActorAttached();
    void ChangeExcludeLayerActorState(bool state);
    void SetOutsideSettlingRequested(bool requested);
    void ForceCancelOutsideSettle();
    void ZeroAllRigidbodyVelocities();
    void RespawnAt(Vec3 position, Quat rotation);
    void CancelHitStun();

    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup& pickup) override;
    /// A contact of the head's or of a part's; only scenery, pressed deeper than `sceneryGiveWayDepth`, counts.
    void FeelScenery(const Collision& hit);
    void OnCollisionEnter(const Collision& hit) override { FeelScenery(hit); }
    void OnCollisionStay(const Collision& hit) override { FeelScenery(hit); }

    /// The per-frame step, with its frame time; tests call it to step it on its own.
    void Tick(float deltaTime);
    /// Lays the riding parts along the animation from where the head goes in the coming physics step. It runs on its
    /// own every step; whatever moves the head calls it again after the move, so that the parts do not lag a step.
    void PoseRidingParts();
    /// Where it would lie, laid along the animation with the head at this pose: `shape` holds the colliders of the
    /// head and the parts that ride the animation, `joints` the points that those parts turn about.
    struct Reach {
        Bounds shape;
        Bounds joints;
    };
    Reach ReachAt(const Pose& headPose) const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterRead();
    void OnPartGrabbed(GripBase& grip, HandType hand);
    void OnPartUngrabbed(GripBase& grip);
    /// Held in the hand, its parts pass through the player who holds them.
    void PassThroughHolder(bool passing);
    void StepMouth();
    void StepBlend(float deltaTime);
    void FixedStep(float deltaTime);
    bool CanRideAnimation() const;
    void SetRiding(bool riding);
    /// Keeps the colliders of the parts that are inside a wall as they come back to their joints.
    void NoteLooseInScenery();
    Pose MouthPose() const;
    /// The outside settling's part of a frame; true while it holds the shark still.
    bool StepOutsideSettling(float deltaTime);
    void SuppressOutsideActivity();
    void LiftOutsideSuppression();
    void StepOutsideFade(float deltaTime);
    bool RestCheck(float deltaTime);
    void WakeAll();
    /// Takes its own steps out of the frame's updates while it rests unseen: nothing of it runs until it is stirred.
    void LeaveTheFrame();
    /// Brings its steps back, if they had left, and tells the rest of it.
    void Stir();
    void OnRendererSeen(bool visible) {
        if (visible) Stir();
    }
    void OnPartStartsComing(HandType) { Stir(); }
    void OnPartPreGrab() { Stir(); }
    void SetMainKinematic(bool kinematic);
    void RestoreStunDrag();
    Routine StunTimer();
    Routine JawLoop();
    Routine DetachParts();

    // Scene data
    Ref<Renderer> _sharkRenderer;
    std::vector<Ref<Collider>> _aquariumRoomColliders;
    std::vector<Ref<SceneObject>> _colliderObjects;
    std::vector<Ref<SceneObject>> _grabColliders;
    Ref<SceneObject> _focusPoint;
    std::vector<Ref<RigidBody>> _rigidbodies;
    Ref<DistanceCheckAgent> _headParticleAgent;
    Ref<DistanceCheckAgent> _tailParticleAgent;
    std::vector<Ref<ParticleSystem>> _headBubblesFxs;
    std::vector<Ref<ParticleSystem>> _tailBubblesFxs;
    Ref<DistanceCheckAgent> _headAgent;
    Ref<DistanceCheckAgent> _tailAgent;
    Ref<DistanceCheckAgent> _mainAgent;
    std::vector<Ref<DistanceCheckAgent>> _bodyPartAgents;
    std::vector<Ref<SceneObject>> _animationBones;
    std::vector<Ref<SceneObject>> _ragdollBones;
    std::vector<Ref<ConfigurableJoint>> _joints;
    Vec2 _yzDriveSpringLimits;
    Ref<SceneObject> _mouthGripPoint;
    Ref<SceneObject> _mouthCollidersObject;
    Ref<ConfigurableJoint> _mouthJoint;
    float _force = 0;  ///< Degrees a frame that the jaw turns; 0 never opens it.
    Ref<SceneObject> _eatPoint;
    LayerMask _excludeDefaultLayers;
    LayerMask _excludeNoActorsMask;
    Ref<SceneObject> _leftEye;
    Ref<SceneObject> _rightEye;
    Ref<SharkEyesModule> _eyesModule;
    Ref<Animator> _animator;
    float _hitStunDuration = 2;
    float _hitStunDrag = 3;
    float _outsideSettleFadeDuration = 1.5f;
    float _outsideSettleStartGraceDuration = 0.2f;
    float _outsideSettleStableDuration = 0.35f;
    float _outsideSettleLinearVelocityThreshold = 0.2f;
    float _outsideSettleAngularVelocityThreshold = 1;
    float _sceneryGiveWayDepth = 0.05f;  ///< Metres.

    // Found at creation
    Ref<PersistentUpdateService> _persistentUpdateService;
    float _focusDistance = 0;
    Ref<Pickup> _pickup;
    std::vector<Ref<Pickup>> _pickups;
    std::vector<Ref<PickupDistanceUngrabber>> _distanceUngrabbers;
    std::vector<Ref<Collider>> _colliders;
    Asset<Material> _sharkMaterial;
    Ref<RigidBody> _rigidbody;
    std::vector<Ref<RigidBody>> _moveableRigidbodies;
    std::vector<Ref<RigidBody>> _allRigidbodies;
    Ref<EyeTarget> _eyeTarget;
    Ref<ObjectActivityController> _objectActivityController;
    /// Everything of it that is drawn, its skins and its bubbles.
    std::vector<Ref<Renderer>> _renderers;
    mutable int _restingAskedFrame = -1;  ///< The frame whose answer `_restingUnseen` holds.
    mutable bool _restingUnseen = false;
    bool _outOfTheFrame = false;
    float _originalDrag = 0;
    float _originalAngularDrag = 0;
    /// Indices into the bone arrays of the parts that ride the animation: all but the jaw, which its joint opens.
    std::vector<size_t> _ridingBones;
    /// The colliders of the parts that ride the animation, each with its index into the bone arrays.
    std::vector<std::pair<size_t, Ref<Collider>>> _ridingColliders;
    /// The head's own, on its object.
    std::vector<Ref<Collider>> _headColliders;
    /// The head and the parts that hang from it one after another: the riding parts but the jaw, which its joint
    /// keeps on the head.
    SharkSpine _spine;

    // Run-time state
    AnimationState _animationState = AnimationState::Swim;
    float _targetAnimationWeight = 1;
    float _animationWeight = 1;
    Vec3 _targetMouthRotation;
    Quat _currentTargetMouthRotation = IdentityRotation;
    UpdateHandle _updateHandle{this};
    bool _isGravityPistolGrab = false;
    bool _isActorAttached = false;
    bool _isHitStunned = false;
    Tween _kinematicTweener;
    RoutineHandle _stunTimer;
    RoutineHandle _jawLoop;
    bool _outsideSettlingRequested = false;
    bool _isOutsideActivitySuppressed = false;
    float _outsideSettleRequestTimer = 0;
    float _outsideSettleFadeTimer = 0;
    bool _isOutsideSettleFadeActive = false;
    float _outsideSettleStableTimer = 0;
    bool _outsideSettleFinalized = false;
    float _outsideSettleFadeStartAnimationWeight = 0;
    /// Marks for the body arbiters of its parts: the head kept kinematic, the stun's drag, the layers it passes.
    char _kinematicClaim = 0;
    char _stunClaim = 0;
    char _layersClaim = 0;
    char _rideClaim = 0;
    bool _isRiding = false;
    char _trailClaim = 0;
    char _holderClaim = 0;
    /// Colliders of parts that came off the animation inside a wall, until the physics has pushed them out: they do
    /// not make a hand let go.
    std::vector<Ref<Collider>> _looseInScenery;
};

}  // namespace fernwick
