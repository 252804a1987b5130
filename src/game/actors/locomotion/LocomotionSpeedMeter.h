#pragma once

#include "engine/base/Curve.h"

namespace fernwick {

using engine::Curve, engine::Vec3;

/// Turns a walker's velocity into what the "Strafe" blend is driven by.
struct LocomotionSpeedMeter {
    struct Reading {
        float strafeDirection = 180;  ///< Degrees from the facing to the velocity, plus 180: 180 is straight ahead.
        float direction = 0;          ///< The same in -1..1, for "StrafeDirection".
        float moving = 0;             ///< For "Moving": the curve's value at the speed, up to 1 m/s.
        float speedParameter = 1;     ///< For "StrafeSpeed": the speed, but never below 1.
    };

    static Reading Read(Vec3 forward, Vec3 velocity, const Curve& movingBySpeed);
};

}  // namespace fernwick
