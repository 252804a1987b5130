#pragma once

#include "bake/clips/Controls.h"

namespace bake::clips {

// Every limb is thought of as hanging straight down, with its front (thumb, kneecap) towards +Z. A limb's frame is the
// rotation that takes it from there to where it is.

inline Quat LimbFrame(Vec3 along, Vec3 front) { return LookRotation(ProjectOnPlane(front, along), -along); }

struct FoldedLimb {
    Vec3 upper;    ///< Direction of the upper bone.
    Vec3 lower;    ///< Direction of the lower bone.
    Vec3 outside;  ///< Where the joint between them points.
};

/// Folds two bones to span `reach`, or as much of it as they can, with their joint towards `pole`.
inline FoldedLimb FoldLimb(float upper, float lower, Vec3 reach, Vec3 pole) {
    const Vec3 along = Normalized(reach);
    const Vec3 outside = Normalized(ProjectOnPlane(pole, along));
    const float span = Clamp(Length(reach), 0.2f * upper + Abs(upper - lower), upper + lower);
    const float foot = (Square(span) + Square(upper) - Square(lower)) / (2 * span);
    const Vec3 joint = along * foot + outside * std::sqrt(Max(Square(upper) - Square(foot), 0));
    return {Normalized(joint), Direction(joint, along * span), outside};
}

}  // namespace bake::clips
