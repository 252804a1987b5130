#include "engine/animation/ik/BodyIK.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ik/TwoBoneIK.h"

namespace engine {
namespace {

struct Limb {
    HumanBone upper, lower, end;
    Vec3 bendHint;  ///< In the frame of the upper bone.
};

constexpr Limb Limbs[] = {{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, Vector::Forward},
                          {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, Vector::Forward},
                          {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, Vector::Back},
                          {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, Vector::Back}};

/// A back turns more readily than it bends.
constexpr float BodyPitchShare = 0.5f;
/// Within this many degrees of straight behind, the look gives up by degrees instead of flipping from side to side.
constexpr float BlindSpot = 30;

void Reach(Animator& animator, const Limb& limb, const IKGoal& goal) {
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) return;
    SceneObject* upper = animator.Bone(limb.upper);
    SceneObject* lower = animator.Bone(limb.lower);
    SceneObject* end = animator.Bone(limb.end);
    if (!upper || !lower || !end) return;

    const Quat endRotation = Slerp(end->Rotation(), goal.rotation, goal.rotationWeight);
    if (goal.positionWeight > 0) {
        TwoBoneIK ik{.start = upper->Position(),
                     .middle = lower->Position(),
                     .end = end->Position(),
                     .target = Lerp(end->Position(), goal.position, goal.positionWeight),
                     .bendHint = upper->TransformDirection(limb.bendHint)};
        ik.Run();
        const Quat lowerRotation = ik.lowerTurn * lower->Rotation();
        upper->SetRotation(ik.upperTurn * upper->Rotation());
        lower->SetRotation(lowerRotation);
    }
    end->SetRotation(endRotation);
}

/// Aims bones by yaw and pitch about the body's own axes, so that looking round never tips the head sideways.
class Gaze {
public:
    Gaze(Animator& animator, const LookAtGoal& goal)
        : _animator(animator), _goal(goal), _frame(animator.Owner().Rotation()) {}

    /// Turns `bone` by a share of what `aimed` lacks.
    void Turn(HumanBone bone, HumanBone aimed, float share, float pitchShare = 1) const {
        SceneObject* turned = _animator.Bone(bone);
        const SceneObject* pointer = _animator.Bone(aimed);
        if (share <= 0 || !turned || !pointer) return;

        const Vec3 wanted = _goal.position - pointer->Position();
        if (IsZero(wanted)) return;
        const Vec2 from = AnglesOf(pointer->Forward());
        const Vec2 to = AnglesOf(wanted);
        const float limit = 180 * (1 - Clamp01(_goal.clampWeight));
        if (limit < 180) share *= SmoothStep(0, 1, (180 - Abs(to.y)) / Min(BlindSpot, 180 - limit));
        const Vec2 turn = (ClampLength(to, limit) - from) * Vec2(pitchShare, 1) * share;

        const Quat inFrame = Euler(from.x + turn.x, from.y + turn.y, 0) * Inverse(Euler(from.x, from.y, 0));
        turned->SetRotation(_frame * inFrame * Inverse(_frame) * turned->Rotation());
    }

private:
    /// Pitch and yaw.
    Vec2 AnglesOf(Vec3 worldDirection) const {
        const Vec3 local = Inverse(_frame) * worldDirection;
        return Vec2(std::atan2(-local.y, Length(Flat(local))), std::atan2(local.x, local.z)) * RadToDeg;
    }

    Animator& _animator;
    const LookAtGoal& _goal;
    Quat _frame;
};

/// The first of two bones makes `part` of a turn; this is the share of the remainder that falls to the second.
float RemainingShare(float share, float part) { return share * (1 - part) / (1 - share * part); }

void LookAt(Animator& animator, const LookAtGoal& goal) {
    const Gaze gaze(animator, goal);
    const float body = Clamp01(goal.weight * goal.bodyWeight);
    const float head = Clamp01(goal.weight * goal.headWeight);
    const float eyes = Clamp01(goal.weight * goal.eyesWeight);
    gaze.Turn(HumanBone::Spine, HumanBone::Head, body * 0.45f, BodyPitchShare);
    gaze.Turn(HumanBone::Chest, HumanBone::Head, RemainingShare(body, 0.45f), BodyPitchShare);
    gaze.Turn(HumanBone::Neck, HumanBone::Head, head * 0.35f);
    gaze.Turn(HumanBone::Head, HumanBone::Head, RemainingShare(head, 0.35f));
    gaze.Turn(HumanBone::LeftEye, HumanBone::LeftEye, eyes);
    gaze.Turn(HumanBone::RightEye, HumanBone::RightEye, eyes);
}

}  // namespace

void BodyIK::Apply(Animator& animator) const {
    // Looking round moves the shoulders, so the hands find their goals afterwards.
    if (lookAt.weight > 0) LookAt(animator, lookAt);
    for (size_t i = 0; i < limbs.size(); ++i) Reach(animator, Limbs[i], limbs[i]);
}

}  // namespace engine
