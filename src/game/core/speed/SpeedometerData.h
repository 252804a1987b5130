#pragma once

#include "engine/base/Pose.h"
#include "game/core/Game.h"

namespace fernwick {

/// Where an object is.
struct SpeedometerSample {
    Pose world;
    Pose local;
};

/// How an object moved between its last two samples.
struct SpeedometerData {
    bool IsValid = false;  ///< False before the first sample.
    float PreviousTime = 0;
    Vec3 PreviousWorldPosition;
    Vec3 PreviousLocalPosition;
    Quat PreviousWorldRotation;
    Quat PreviousLocalRotation;

    /// Metres moved in the frame over the *physics step*, whatever the frame's length. Thresholds are tuned to that.
    float WorldLinearSpeed = 0;
    float LocalLinearSpeed = 0;
    float WorldAngularSpeed = 0;  ///< Degrees per second.
    float LocalAngularSpeed = 0;
    float OriginAngularSpeed = 0;  ///< The world angular speed when it last turned.
    Vec3 WorldDirection;
    Vec3 LocalDirection;
    Vec3 AxisAngularSpeed;  ///< The unit axis about which it last turned.

    /// Touches nothing but this record, so any thread may do it. Linear speeds are over `fixedDeltaTime`, angular
    /// ones over the time since the last sample.
    void Measure(const SpeedometerSample& sample, float fixedDeltaTime, float time);

private:
    void Remember(const SpeedometerSample& sample, float time);
};

}  // namespace fernwick
