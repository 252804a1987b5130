#pragma once

#include <optional>

#include "engine/physics/geometry/ConvexShape.h"

namespace engine::physics {

/// A shape somewhere in the world.
struct Solid {
    const ConvexShape& shape;
    Pose pose;

    Solid Moved(Vec3 motion) const { return {shape, {pose.position + motion, pose.rotation}}; }
};

/// Where two solids are nearest to each other, or deepest in each other.
struct Separation {
    float gap = 0;  ///< Negative when they overlap.
    Vec3 normal;    ///< From the second towards the first.
    Vec3 onSecond;

    Vec3 OnFirst() const { return onSecond + normal * gap; }
    Separation Flipped() const { return {gap, -normal, OnFirst()}; }
};

/// Where on its way one solid meets another.
struct Impact {
    float fraction = 0;
    Separation separation;  ///< At that moment.

    bool StartedInside() const { return fraction == 0 && separation.gap < 0; }
};

// All three are safe on any thread.
Separation Separate(const Solid& first, const Solid& second);
/// Whether they overlap, as `Separate(first, second).gap <= 0` says, and that gap where it comes without a search for
/// how deep their cores lie in each other: NaN when they do. Empty when they are apart. For a query that only needs to
/// know what overlaps.
std::optional<float> OverlapOf(const Solid& first, const Solid& second);
/// As measured along a given unit normal.
Separation SeparateAlong(const Solid& first, const Solid& second, Vec3 normal);
/// Moves the first solid without turning it, until it is within `clearance` of the second.
std::optional<Impact> Sweep(const Solid& first, Vec3 motion, const Solid& second, float clearance = 0);

}  // namespace engine::physics
