/*
 * Steers both foot IK goals from the animator's IK callback, blending the animated feet with poses
 * remembered from earlier callbacks. OnEnable subscribes, and the first callback that finds an
 * animator looks up the bones and seeds the remembered poses. Later callbacks turn the locomotion
 * bone's slip into a target weight per foot and let PlaceFoot write the goal. Crouch does not
 * touch the goals: it changes the leg length, the capsule and the placing switch, which the next
 * callback reads.
 */
#include "game/actors/locomotion/LocomotionLegsFixer.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {

void LocomotionLegsFixer::Describe(Schema<LocomotionLegsFixer>& schema) {
    schema.Field("weightLerpSpeed", &LocomotionLegsFixer::_weightLerpSpeed)
        .Field("rotationOffset", &LocomotionLegsFixer::_rotationOffset)
        .Field("isForceIgnore", &LocomotionLegsFixer::_isForceIgnore)
        .Field("locomotionBone", &LocomotionLegsFixer::_locomotionBone)
        .Field("minLegHeight", &LocomotionLegsFixer::_minLegHeight)
        .Field("coefficient", &LocomotionLegsFixer::_coefficient)
        .Field("usePlacing", &LocomotionLegsFixer::_usePlacing)
        .Field("legRaycastHeight", &LocomotionLegsFixer::_legRaycastHeight)
        .Field("legRaycastLength", &LocomotionLegsFixer::_legRaycastLength)
        .Field("legGroundOffset", &LocomotionLegsFixer::_legGroundOffset)
        .Field("legLength", &LocomotionLegsFixer::_legLength)
        .Field("layerMask", &LocomotionLegsFixer::_layerMask)
        .Field("mainCollider", &LocomotionLegsFixer::_mainCollider)
        .Field("fullCrouchLegHeight", &LocomotionLegsFixer::_fullCrouchLegHeight)
        .Field("fullCrouchColliderHeight", &LocomotionLegsFixer::_fullCrouchColliderHeight);
}

void LocomotionLegsFixer::Inject(Container& services) { services.Fill(_animatorModule); }

void LocomotionLegsFixer::OnEnable() {
    _animator = _animatorModule->Animator();
    _root = &_animatorModule->Root();
    if (_animator) ClearGoals(*_animator);
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorIKAction, &LocomotionLegsFixer::OnAnimatorIK);
}

// The goals belong to the animator, so the weights written here are zeroed rather than left at
// their last values once the callback is no longer heard.
void LocomotionLegsFixer::OnDisable() {
    if (_animatorModule && _animatorModule->Animator()) {
        ClearGoals(_animator ? *_animator : *_animatorModule->Animator());
    }
    // Makes the first callback after enabling seed the held poses from the bones again, so that
    // the feet do not blend from where they were before.
    _needsInitialization = true;
}

// Crouch interpolates from these two values and returns to them, so they have to be taken while
// the leg length and the capsule still have their standing sizes.
void LocomotionLegsFixer::Start() {
    _defaultLegHeight = _legLength;
    if (_mainCollider) _defaultColliderHeight = _mainCollider->Height();
}

void LocomotionLegsFixer::ClearGoals(Animator& animator) {
    for (const IKLimb limb : {IKLimb::LeftFoot, IKLimb::RightFoot}) {
        animator.IK()[limb].positionWeight = 0;
        animator.IK()[limb].rotationWeight = 0;
    }
}

void LocomotionLegsFixer::Crouch(float crouchWeight) {
    // Exactly zero restores the standing sizes and turns placing off. Any other weight keeps
    // placing on, even one that clamps to 0.
    if (crouchWeight != 0) {
        _usePlacing = true;
        const float weight = Clamp01(crouchWeight);
        if (_mainCollider) {
            _mainCollider->SetHeight(LerpUnclamped(_defaultColliderHeight, _fullCrouchColliderHeight, weight));
        }
        // With a standing length of 1 and a full crouch length of 0.5, a weight of 0.5 gives 0.75.
        _legLength = LerpUnclamped(_defaultLegHeight, _fullCrouchLegHeight, weight);
    } else {
        _legLength = _defaultLegHeight;
        if (_mainCollider) _mainCollider->SetHeight(_defaultColliderHeight);
        _usePlacing = false;
    }
}

float LocomotionLegsFixer::GetRaycastHeight(const SceneObject& bone) const {
    const float height = bone.Position().y;
    if (!_usePlacing) return height;
    // The probe starts above the bone, so that ground slightly higher than the bone is still
    // found. With the default distances, a bone at 0.3 is probed from 0.4 down to -0.1; ground at
    // 0.05 gives Min(0.3, 0.15), so 0.15. The result is never above the bone.
    const Ray probe{bone.Position() + Vector::Up * _legRaycastHeight, Vector::Down};
    const auto hit = Physics::Raycast(probe, _legRaycastLength, {_layerMask, Triggers::Ignore});
    return hit ? Min(height, hit->point.y + _legGroundOffset) : height;
}

float LocomotionLegsFixer::TargetWeight(float slip) const { return Clamp01(1 - Abs(slip / _coefficient)); }

// Returns false only while there is no animator, which makes OnAnimatorIK try again at its next
// call. An avatar without a left foot bone counts as initialised, and the callback then leaves
// both feet alone.
bool LocomotionLegsFixer::Initialize() {
    if (!_animator) _animator = _animatorModule->Animator();
    if (!_root) _root = &_animatorModule->Root();
    if (!_animator) return false;
    _hipsBone = _animator->Bone(HumanBone::Hips);
    _leftFootBone = _animator->Bone(HumanBone::LeftFoot);
    _rightFootBone = _animator->Bone(HumanBone::RightFoot);
    if (!_leftFootBone) return true;
    const Quat offset = Euler(_rotationOffset);
    const Vec3 slip = _locomotionBone ? _locomotionBone->LocalPosition() : Vec3();
    // The weight starts at its target instead of 0, so a planted foot is held from the first
    // callback without easing in.
    _left = {_leftFootBone->Position(), _leftFootBone->Rotation() * offset, TargetWeight(slip.x)};
    if (_rightFootBone)
        _right = {_rightFootBone->Position(), _rightFootBone->Rotation() * offset, TargetWeight(slip.y)};
    return true;
}

void LocomotionLegsFixer::OnAnimatorIK(int) {
    if (_needsInitialization) _needsInitialization = !Initialize();
    if (!_leftFootBone || !_animator || !_root) return;

    const Vec3 slip = _locomotionBone ? _locomotionBone->LocalPosition() : Vec3();
    float referenceHeight = _root->Position().y;
    if (_usePlacing && _hipsBone) {
        _hipsHeightOffset = _root->Position().y + _legLength - _hipsBone->Position().y;
        // Works out as hips height minus leg length. With the root at 0, the hips at 0.8 and a leg
        // of 0.75, the reference is 0.05; with the hips at 0.6 it is -0.15, and the least height
        // in PlaceFoot decides instead.
        referenceHeight = _root->Position().y - _hipsHeightOffset;
    }
    PlaceFoot(IKLimb::LeftFoot, *_leftFootBone, TargetWeight(slip.x), referenceHeight, _left);
    if (_rightFootBone) PlaceFoot(IKLimb::RightFoot, *_rightFootBone, TargetWeight(slip.y), referenceHeight, _right);
}

void LocomotionLegsFixer::PlaceFoot(IKLimb limb, const SceneObject& bone, float targetWeight, float referenceHeight,
                                    Foot& foot) {
    // At a speed of 10 and a frame of 0.02 s the weight covers a fifth of the remaining gap. The
    // inner clamp keeps a long frame from overshooting the target.
    foot.weight = Clamp01(foot.weight + (targetWeight - foot.weight) * Clamp01(Time::DeltaTime() * _weightLerpSpeed));
    const Quat animated = bone.Rotation() * Euler(_rotationOffset);
    // The held pose snaps to the animated foot, while the weight goes on easing as usual.
    if (_isForceIgnore) {
        foot.lastPosition = bone.Position();
        foot.lastRotation = animated;
    } else if (targetWeight > 0) {
        foot.lastPosition = Lerp(foot.lastPosition, bone.Position(), foot.weight);
        foot.lastRotation = Slerp(foot.lastRotation, animated, foot.weight);
    }
    const float rootHeight = _root->Position().y;
    const float lifted = rootHeight + Max(bone.Position().y - rootHeight, _minLegHeight);
    IKGoal& goal = _animator->IK()[limb];
    // Only x and z come from the held pose. The height is taken from the live bone, raised to the
    // least height or to the reference, whichever is higher.
    goal.position = {foot.lastPosition.x, Max(referenceHeight, lifted), foot.lastPosition.z};
    goal.positionWeight = foot.weight;
    // The foot keeps its animated pitch, and takes its heading and roll from the held pose.
    const Vec3 pitch = ToEuler(animated), held = ToEuler(foot.lastRotation);
    goal.rotation = Euler(pitch.x, held.y, held.z);
    goal.rotationWeight = foot.weight;
}

}  // namespace fernwick
