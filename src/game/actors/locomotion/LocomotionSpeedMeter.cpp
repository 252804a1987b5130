/*
 * Smooths nothing itself: it maps one facing and velocity to blend inputs.
 */
#include "game/actors/locomotion/LocomotionSpeedMeter.h"

#include <cmath>

namespace fernwick {

using namespace engine;

LocomotionSpeedMeter::Reading LocomotionSpeedMeter::Read(Vec3 forward, Vec3 velocity, const Curve& movingBySpeed) {
    const float angle = LengthSquared(velocity) > 0 ? SignedAngle(forward, velocity, Vector::Up) : 0;
    Reading reading;
    // The offset keeps the remainder positive: -90 gives 450, then 90, so `direction` is -0.5; 180
    // wraps to 0, giving -1.
    reading.strafeDirection = std::fmod(angle + 540, 360.0f);
    reading.direction = (reading.strafeDirection - 180) / 180;
    const float speed = Length(velocity);
    reading.moving = movingBySpeed.Evaluate(Min(speed, 1.0f));
    reading.speedParameter = Max(speed, 1.0f);
    return reading;
}

}  // namespace fernwick
