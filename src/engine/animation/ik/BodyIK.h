#pragma once

#include <array>

#include "engine/base/Pose.h"

namespace engine {

class Animator;

enum class IKLimb { LeftFoot, RightFoot, LeftHand, RightHand };

/// Where a wrist or an ankle should be, in the world. A weight of 0 leaves it as animated.
struct IKGoal {
    Vec3 position;
    float positionWeight = 0;
    Quat rotation;  ///< Of the bone itself.
    float rotationWeight = 0;
};

struct LookAtGoal {
    Vec3 position;
    float weight = 0;          ///< Scales the three that follow.
    float bodyWeight = 0;      ///< How much of the turn the back makes.
    float headWeight = 1;      ///< How much of what is left the neck and head make.
    float eyesWeight = 0;      ///< How much of what is then left the eyes make.
    float clampWeight = 0.5f;  ///< 0 can look anywhere, 0.5 as far as sideways, 1 only ahead.
};

/// The goals that a humanoid's pose is bent to once it has been animated. They last for one update.
struct BodyIK {
    IKGoal& operator[](IKLimb limb) { return limbs[static_cast<int>(limb)]; }

    /// A goal whose bones the animator does not have is skipped.
    void Apply(Animator& animator) const;

    std::array<IKGoal, 4> limbs;
    LookAtGoal lookAt;
};

}  // namespace engine
