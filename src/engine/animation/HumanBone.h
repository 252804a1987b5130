#pragma once

namespace engine {

/// The bones of the humanoid skeleton. Each is the object of the same name below the animator.
// clang-format off
enum class HumanBone {
    Hips, Spine, Chest, Neck, Head, Jaw, MouthHold, HeadTop,

    LeftEye, LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand, LeftHold,
    LeftThumb1, LeftThumb2, LeftIndex1, LeftIndex2, LeftMiddle1, LeftMiddle2, LeftRing1, LeftRing2,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,

    RightEye, RightShoulder, RightUpperArm, RightLowerArm, RightHand, RightHold,
    RightThumb1, RightThumb2, RightIndex1, RightIndex2, RightMiddle1, RightMiddle2, RightRing1, RightRing2,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
};
// clang-format on

inline constexpr int HumanBoneCount = static_cast<int>(HumanBone::RightToes) + 1;

}  // namespace engine
