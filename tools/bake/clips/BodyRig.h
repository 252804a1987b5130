#pragma once

#include "bake/clips/ArmRig.h"

namespace bake::clips {

struct BodyPose {
    BoneRotations rotations;
    Vec3 hips;  ///< Relative to the root.
};

/// Turns controls into bones. The torso and arms are posed by angles, relative to the root. Feet are placed on the
/// ground, which the root moves over, and the legs follow: so a foot that is not told to move does not.
/// A skeleton without hips is just a pair of arms.
class BodyRig {
public:
    explicit BodyRig(const Skeleton& skeleton);

    bool HasTorso() const { return _hasTorso; }
    BodyPose Solve(const Controls& pose) const;

    /// Aims a hand at a goal that moves with the chest.
    void AimHand(Controls& pose, Side side, const HandGoal& goal) const;
    /// Aims a hand at a goal on the ground, and pins it there.
    void PinHand(Controls& pose, Side side, HandGoal goal) const;

private:
    struct Foot {
        Pose ankle;
        float toeBend;
    };
    struct Torso {
        Pose hips;
        Quat spine, chest;  ///< Local.
        Pose groundToChest;
    };

    Foot PlaceFoot(const Controls& pose, Side side) const;
    Torso PoseTorso(const Controls& pose) const;
    float SinkToReach(const Controls& pose, const Pose& hips, Side side) const;
    void PoseHead(const Controls& pose, const Torso& torso, BoneRotations& bones) const;
    void PoseLeg(const Controls& pose, const Pose& hips, Side side, BoneRotations& bones) const;
    const ArmRig& Arm(Side side) const { return side == Side::Left ? _leftArm : _rightArm; }

    ArmRig _leftArm, _rightArm;
    bool _hasTorso;
    Vec3 _hips, _spine, _chest;
    Vec3 _hip, _knee, _ankle, _ball;  ///< Of the right leg; the left is its mirror image.
};

}  // namespace bake::clips
