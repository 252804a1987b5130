#pragma once

#include <array>

#include "game/core/Game.h"

namespace fernwick {

/// Which parts of a bone's pose are written.
struct PoseParts {
    bool position = true;
    bool rotation = true;
    bool scale = true;
};

/// One bone, relative to its parent.
struct BonePose {
    static void Describe(Schema<BonePose>& schema);
    static BonePose Of(const SceneObject& bone) {
        return {bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()};
    }
    /// Not clamped.
    static BonePose Lerp(const BonePose& from, const BonePose& to, float progress);

    void ApplyState(SceneObject& bone, PoseParts parts = {}) const;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vector::One;
};

/// The bones of five fingers, each from its root. It is a plain value, so making one in play allocates nothing.
struct HandPose {
    static void Describe(Schema<HandPose>& schema);
    /// By a progress for each finger, in the order of the members. Finger tips keep what `result` held.
    static HandPose& Lerp(HandPose& result, const HandPose& from, const HandPose& to,
                          const std::array<float, 5>& curls);
    static HandPose& Lerp(HandPose& result, const HandPose& from, const HandPose& to, float progress) {
        return Lerp(result, from, to, {progress, progress, progress, progress, progress});
    }

    std::array<BonePose, 4> index;
    std::array<BonePose, 4> middle;
    std::array<BonePose, 4> ring;
    std::array<BonePose, 4> pinky;
    std::array<BonePose, 3> thumb;
};

/// A stored pose for each hand.
class HandsPoses {
public:
    static void Describe(Schema<HandsPoses>& schema);

    HandPose handLeft;
    HandPose handRight;
};

}  // namespace fernwick
