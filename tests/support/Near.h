/*
 * Tolerant comparisons of vectors and rotations, which hand gtest a result that carries both
 * values.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace engine::test {

/// For `EXPECT_TRUE(Near(actual, expected))`, which then prints both.
inline testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    // The bound itself passes. A NaN distance compares false and so fails.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} is not near {}", actual, expected);
}

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} is not near {}", actual, expected);
}

// The tolerance is an angle, not a difference of components, and the message gives Euler angles
// because a quaternion's four numbers are hard to judge by eye.
inline testing::AssertionResult Near(Quat actual, Quat expected, float degrees = 0.02f) {
    if (Angle(actual, expected) <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} is not near {}", ToEuler(actual), ToEuler(expected));
}

}  // namespace engine::test
