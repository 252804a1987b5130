/*
 * Carries points and directions between a pose's local space and the space around it, and
 * combines, inverts and blends poses.
 */
#pragma once

#include "engine/base/Math.h"

namespace engine {

/// A place and a facing, without scale.
struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 Forward() const { return rotation * Vector::Forward; }
    Vec3 Right() const { return rotation * Vector::Right; }
    Vec3 Up() const { return rotation * Vector::Up; }

    Vec3 TransformPoint(Vec3 local) const { return position + rotation * local; }
    Vec3 TransformDirection(Vec3 local) const { return rotation * local; }
    // Undoes `TransformPoint` in reverse order: the offset comes off before the turn is undone.
    Vec3 InverseTransformPoint(Vec3 world) const { return Inverse(rotation) * (world - position); }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(rotation) * world; }
    Mat4 ToMatrix() const { return Trs(position, rotation); }

    /// Where a pose that is given relative to this one ends up.
    Pose operator*(const Pose& local) const { return {TransformPoint(local.position), rotation * local.rotation}; }
    bool operator==(const Pose&) const = default;
};

// Solving world = position + rotation * local for local gives Inverse(rotation) * world +
// Inverse(rotation) * -position, so the negated position has to be turned as well.
inline Pose Inverse(const Pose& pose) { return {Inverse(pose.rotation) * -pose.position, Inverse(pose.rotation)}; }

inline Pose Lerp(const Pose& from, const Pose& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
}

inline bool IsFinite(const Pose& pose) { return IsFinite(pose.position) && IsFinite(pose.rotation); }

}  // namespace engine
