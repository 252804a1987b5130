#pragma once

#include <functional>
#include <unordered_map>

#include "game/actors/body/mixer/Bone.h"
#include "game/actors/body/mixer/State.h"

namespace engine {
class Animator;
enum class AnimatorUpdateMode;
}  // namespace engine

namespace fernwick::RagdollVantorMixer {

/// Couples a rig's animated skeleton to its physical one. Each physics step pulls the dynamic bones towards the
/// animated pose through their joints' drives, and measures how the kinematic ones move; after each frame it writes the
/// physical pose back onto the animated skeleton, so what is seen is always the physical body. A state says, bone by
/// bone, how closely each follows the animation.
class DovrelMixer final : public Component {
public:
    static void Describe(Schema<DovrelMixer>& schema);

    Event<> OnResetRagdoll;
    /// While it says false the mixer does nothing. None means always.
    std::function<bool()> IsActive;

    /// The only mixer call that a guest's states make. A name that no state has is logged.
    void BeginStateTransition(std::string_view stateName);
    void BeginStateTransition(int stateID, bool checkIfSameState);
    void ChangeStateImmediately(std::string_view stateName);
    void ChangeStateImmediately();
    bool IsState(std::string_view stateName) const;
    const std::string& CurrentStateName() const { return _states.at(_currentState).name; }

    void SetCollisionsActivity(bool isActive);
    void SetPositionAccuracy(float value);
    /// While the rig lies limp, nothing that moves its animated bones counts as animation: kinematic bones (held, or
    /// frozen where they fell) keep their physical pose, and the joints keep their anchors and rest.
    void SetRagdollActive(bool active) { _ragdollActive = active; }

    void MovePhysicsToAnimationBody();
    void ResetBones(SceneObject& root, RigidBody& rootRigidbody, Vec3 rootPosition, Quat rootRotation,
                    const std::function<void()>& onReady = {});
    void PreResetBones(SceneObject& root, RigidBody& rootRigidbody, Vec3 rootPosition, Quat rootRotation);
    void PostResetBones();
    /// Stands the animator's object where the root bone lies, turned the way the body faces.
    void UpdateTransformByRootBone(RigidBody& rootRigidbody);
    void Teleport(Vec3 position);
    /// Puts every physical bone on the animated pose of the last mix.
    void ResetRagdoll();
    void UpdateForNewModel() {}

    std::span<Bone> Bones() { return _bones; }
    std::span<const Bone> Bones() const { return _bones; }
    std::span<const State> States() const { return _states; }
    /// The bone that owns each body.
    const std::unordered_map<const RigidBody*, Bone*>& BonesDictionary() const { return _bonesDictionary; }
    Ref<SceneObject> RootBoneTr() const { return _bones.empty() ? nullptr : _bones[0].physTransform; }
    Ref<RigidBody> RootBoneRb() const { return _bones.empty() ? nullptr : _bones[0].rigidbody; }
    Ref<Animator> GetAnimator() const { return _animator; }

    /// The joint's target for a wanted rotation relative to the parent, in the joint's own axes.
    static Quat CalculateRotation(Vec3 axis, Vec3 secondaryAxis, Quat targetRotation, Quat startRotation);

private:
    void CheckSettings();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    bool IsActiveOrTrue() const { return !IsActive || IsActive(); }
    /// Every bone is kinematic and put on the animated pose, and no change of state is being blended in: the body
    /// only follows the animation, so it may wait out the updates in which the animator leaves the bones alone.
    bool FollowsAnimationOnly() const;
    /// The animator left the bones alone in its latest update, and there is nothing else to follow.
    bool Rests() const;
    void KeepPosingUnlessFollowingOnly() const;
    AnimatorUpdateMode UpdateMode() const;
    Routine AfterPhysicsRoutine();

    void UpdateBones();
    void MixAnimation();
    void UpdateJoints();
    void MixVisual();
    /// The latest mix put every body on its animated bone, and neither has moved since.
    bool ShowsPlacedBodies() const;
    void SetBonesTransformDirectly(Bone& bone, SceneObject& body, Vec3 position, Quat rotation) const;
    /// The bone's animated rotation relative to its parent as of the latest mix. Only a joint that drives a dynamic
    /// body aims at it, so a mix leaves it to be worked out when it is asked for.
    const Quat& AnimLocalRotation(Bone& bone) const;
    /// Works out what the latest mix left due, before the animated poses that it follows are written otherwise.
    void SettleAnimLocalRotations();
    void PlaceOnAnimatedPose(Bone& bone) const;
    int FindState(std::string_view stateName) const;

    /// A bone's objects, body and joint as plain pointers, null where the reference is empty or gone. The passes of a
    /// step read them all, and each reference's check reads a line of memory of its own, so they are taken once and
    /// kept while nothing has come, gone or moved below the lowest object that holds the mixer and all of them.
    struct HeldBone {
        SceneObject* anim = nullptr;
        SceneObject* phys = nullptr;
        RigidBody* body = nullptr;
        ConfigurableJoint* joint = nullptr;

        /// As the references themselves answer, throwing where they would.
        SceneObject& Anim(const Bone& bone) const;
        SceneObject& Phys(const Bone& bone) const;
        bool IsKinematic() const;
    };
    /// Takes them again unless they still hold.
    std::span<const HeldBone> Held() const;

    Ref<Animator> _animator;             ///< Left out, the one above the animated root bone.
    bool _calculateJointAnchors = true;  ///< Keeps each joint's pivot where the animation has the bone.
    std::vector<Ref<Collider>> _collidersToIgnore;
    std::vector<Bone> _bones;  ///< The root first, parents before children.
    std::vector<State> _states;
    int _currentState = 0;
    Ref<SceneObject> _ragdollContainer;  ///< Where the physical bones live.

    Vec3 _initRootLocalPosition;
    Quat _initRootLocalRotation;
    std::unordered_map<const RigidBody*, Bone*> _bonesDictionary;
    bool _collisionsActive = true;
    bool _ragdollActive = false;
    bool _restedLastMix = false;    ///< The latest mix was skipped, so the kinematic bones have not moved since.
    bool _placedEveryBone = false;  ///< The latest mix put every body on its animated bone.
    int _stepsSinceTracked = 0;     ///< Physics steps since the kinematic bones' speeds were last measured.
    /// The world frame of the object that holds the bodies, as it stood at that pose version.
    struct ContainerFrame {
        int id = 0;
        uint32_t version = 0;
        Quat fromContainer;
        Vec3 origin;
        float scale = 1;
        bool uniform = false;
    };
    mutable ContainerFrame _containerFrame;
    std::vector<char> _kinematicInMix;  ///< Each bone's, as the latest mix found it.
    mutable std::vector<HeldBone> _held;
    mutable Ref<SceneObject> _heldRoot;  ///< Empty when nothing holds them all, and then they are taken in every pass.
    mutable uint32_t _heldVersion = 0;   ///< Its `HierarchyVersion` when they were taken.
    mutable uint32_t _heldTakings = 0;   ///< How many times they have been taken.
    /// `FollowsAnimationOnly`'s look over the bones, kept while the bones held, every body's kind and every bone's
    /// `onlyAnimation` stay as they were: it reads a line of memory for each bone and each body, in each of the
    /// mixer's two asks a frame.
    struct FollowingOnly {
        uint32_t heldTakings = 0;
        uint32_t kinematicSwitches = 0;
        uint32_t onlyAnimationChanges = 0;
        bool answer = false;
    };
    mutable std::optional<FollowingOnly> _followingOnly;
    RoutineHandle _afterPhysics;
};

}  // namespace fernwick::RagdollVantorMixer
