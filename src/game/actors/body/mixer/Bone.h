#pragma once

#include <atomic>

#include "game/core/Game.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick::RagdollVantorMixer {

/// One physical bone of a rig, and the animated bone that it stands for. Its place in the mixer's list is its id.
/// The mixer goes over a rig's bones several times in every step, each time for a few of what each keeps: those come
/// first, on lines of memory of their own, in the order that the passes read them together.
struct alignas(64) Bone {
    static void Describe(Schema<Bone>& schema);

    bool IsRoot() const { return parentID < 0; }

    /// A bone without a body reads as not kinematic and ignores the write. One that turns dynamic keeps moving as it
    /// moved while it was kinematic.
    bool IsKinematic() const;
    void SetKinematic(bool kinematic);
    /// Sets `onlyAnimation`, counting each change, as `OnlyAnimationChanges` tells.
    void SetOnlyAnimation(bool only);
    /// How many times any bone's `onlyAnimation` has changed while playing.
    static uint32_t OnlyAnimationChanges() { return _onlyAnimationChanges.load(std::memory_order_relaxed); }
    /// Turns the kinematic body's latest travel into `kinVelocity` and `kinAngularVelocity`, if it is not yet.
    void MeasureKinematicSpeed();
    /// Whether the joint's three angular axes are limited. Only a jointed bone other than the root has any.
    bool AngularLimits() const;
    void SetAngularLimits(bool limited);
    /// Scales the joint's slerp drive, which it rebuilds from the gains, the multiplier and the body's mass.
    float RotationAccuracy() const { return _rotationAccuracy; }
    void SetRotationAccuracy(float accuracy);
    void SetAccuracyMultiplier(float positionMultiplier, float rotationMultiplier);

    /// With only `collider` when the list was left empty.
    void FillCollidersIfEmpty();
    static void IgnoreCollision(Bone& bone1, Bone& bone2, bool ignore);
    static void IgnoreCollision(Bone& bone, Collider& collider, bool ignore);

    // Read by every pass, and all that the check for bodies already on the animation reads.
    int parentID = -1;  ///< Index of the parent in the mixer's list; -1 for the root.
    /// While kinematic, it is put exactly on the animated pose. Changed while playing through `SetOnlyAnimation`.
    bool onlyAnimation = false;
    bool withoutAnimation = false;      ///< The animator left it where it was in its last update.
    bool animLocalRotationDue = false;  ///< The latest mix has moved it on, and it has not been worked out since.
    /// The pose versions of both bones right after the mix last put the body on the animated bone: while neither has
    /// moved since, the body seen is the animation already.
    uint32_t placedAnimVersion = 0;
    uint32_t placedPhysVersion = 0;
    Vec3 animPosition;
    Quat animRotation;
    Quat offset;  ///< `rotOffset`, once known.
    // The animated pose before the animator's update, and the pose shown.
    alignas(64) Vec3 beforeAnimationPos;
    Quat beforeAnimationRot;
    Vec3 rbLerpPos;  ///< The body's pose in the animated bone's frame, sampled each frame.
    Quat rbLerpRot;
    // What the joints' pass keeps.
    alignas(64) Vec3 rbPrevPos;
    Quat rbPrevRot;
    /// Where the animation last had the joint's pivot, while the joint waits between two kinematic bodies.
    std::optional<Vec3> waitingAnchor;
    /// While kinematic, where the body was at the start of its latest measure and how long that measure spans; it
    /// ends at `rbPrevPos`. The speed is needed only once the bone is let go, and is worked out from these then.
    struct KinematicTravel {
        Vec3 fromPosition;
        Quat fromRotation;
        float seconds = 0;
    };
    std::optional<KinematicTravel> unmeasuredTravel;

    std::string name;
    std::vector<int> childIDs;  ///< For whoever edits the rig; nothing reads them while playing.
    Ref<SceneObject> animTransform;
    Ref<SceneObject> physTransform;
    Ref<RigidBody> rigidbody;      ///< Left out, the body on `physTransform`.
    Ref<ConfigurableJoint> joint;  ///< Left out, the joint on `physTransform`. The root has none.
    Ref<Collider> collider;        ///< Left out, the first collider on `physTransform`.
    std::vector<Ref<Collider>> colliders;
    /// From the animated bone's frame to the physical bone's: physical = animated * offset. Left out, it is taken from
    /// the two poses when the mixer wakes, which must then be the same pose.
    std::optional<Quat> rotOffset;
    /// The physical bone's rotation relative to its parent's body at rest: the joint's reference. Left out, it is
    /// taken when the mixer wakes.
    std::optional<Quat> physStartLocalRotation;

    bool selfCollision = false;            ///< Bumps into the other bones of its rig.
    float positionDriveSpring = 1000;      ///< Per second squared, per metre: the pull towards the animated place.
    float positionDriveDamper = 10;        ///< Per second, against the body's velocity.
    float positionAccuracy = 0.3f;         ///< 0 switches the pull off.
    float rotationDriveSpring = 1000;      ///< Newton metres per radian, per kilogram of the body.
    float rotationDriveDamper = 10;        ///< The same, per radian a second.
    float positionAccuracyMultiplier = 1;  ///< Set by other modules while playing.
    float rotationAccuracyMultiplier = 1;

    // What the mixer keeps from step to step.
    Quat startLocalRotation;  ///< `physStartLocalRotation`, once known.
    Quat animLocalRotation;   ///< Relative to the parent, in physical frames; see `DovrelMixer::AnimLocalRotation`.
    Vec3 kinVelocity;         ///< Measured while kinematic, reported while dynamic.
    Vec3 kinAngularVelocity;
    Vec3 prevStatePos;  ///< The visible pose while a state blends in.
    Quat prevStateRot;
    Vec3 initAnimPosition;
    Quat initAnimRotation;
    Vec3 animLocalPositionPreReset;
    Quat animLocalRotationPreReset;

private:
    float _rotationAccuracy = 1;
    static inline std::atomic<uint32_t> _onlyAnimationChanges{0};
};

}  // namespace fernwick::RagdollVantorMixer
