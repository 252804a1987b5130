#pragma once

#include "engine/base/Pose.h"
#include "game/core/Game.h"

namespace fernwick {

/// Where an object was, and when.
struct SpeedometerSample {
    Pose world;
    Pose local;
    float time = 0;
};

/// How an object moved between its last two samples.
struct SpeedometerData {
    bool isValid = false;  ///< False before the first sample.
    SpeedometerSample previous;

    /// Metres moved in the frame over the *physics step*, whatever the frame's length. Thresholds are tuned to that.
    float worldLinearSpeed = 0;
    float localLinearSpeed = 0;
    float worldAngularSpeed = 0;  ///< Degrees per second.
    float localAngularSpeed = 0;
    float originAngularSpeed = 0;  ///< The world angular speed when it last turned.
    Vec3 worldDirection;
    Vec3 localDirection;
    Vec3 axisAngularSpeed;  ///< The unit axis about which it last turned.

    /// Touches nothing but this record, so any thread may do it.
    void Measure(const SpeedometerSample& sample);
};

}  // namespace fernwick
