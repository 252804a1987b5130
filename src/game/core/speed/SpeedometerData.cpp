/*
 * Turns successive poses into speeds and directions. `Measure` compares the new sample with the
 * one that `Remember` stored, then stores the new one for the next call, so the order of calls
 * matters.
 */
#include "game/core/speed/SpeedometerData.h"

namespace fernwick {

namespace {

/// Unlike `Normalized`, it finds the direction of the faintest movement.
Vec3 DirectionOf(Vec3 move) {
    // The bound is the smallest normal float, which keeps the division away from zero.
    return LengthSquared(move) > std::numeric_limits<float>::min() ? move / Length(move) : Vector::Zero;
}

}  // namespace

void SpeedometerData::Measure(const SpeedometerSample& sample, float fixedDeltaTime, float time) {
    // The first sample is compared with itself, so it yields zero speeds instead of a leap from
    // the origin.
    if (!std::exchange(IsValid, true)) Remember(sample, time);

    const Vec3 worldMove = sample.world.position - PreviousWorldPosition;
    const Vec3 localMove = sample.local.position - PreviousLocalPosition;
    WorldLinearSpeed = Length(worldMove) / fixedDeltaTime;
    // An object that moves under its parent but stays put in the world has no local speed either,
    // though `LocalDirection` is still set.
    LocalLinearSpeed = WorldLinearSpeed > 0 ? Length(localMove) / fixedDeltaTime : 0;
    WorldDirection = DirectionOf(worldMove);
    LocalDirection = DirectionOf(localMove);

    WorldAngularSpeed = LocalAngularSpeed = 0;
    if (!Approximately(sample.world.rotation, PreviousWorldRotation)) {
        // The rotation that leads from the previous orientation to this one, as an axis scaled by
        // the angle in radians.
        const Vec3 turn = ToRotationVector(sample.world.rotation * Inverse(PreviousWorldRotation));
        AxisAngularSpeed = DirectionOf(turn);
        if (const float elapsed = time - PreviousTime; elapsed > 0) {
            WorldAngularSpeed = Length(turn) * RadToDeg / elapsed;
            LocalAngularSpeed = Angle(PreviousLocalRotation, sample.local.rotation) / elapsed;
        }
        // Set only on a turn, so it and the axis outlast the frames in which the object holds
        // still.
        OriginAngularSpeed = WorldAngularSpeed;
    }
    Remember(sample, time);
}

void SpeedometerData::Remember(const SpeedometerSample& sample, float time) {
    PreviousTime = time;
    PreviousWorldPosition = sample.world.position;
    PreviousLocalPosition = sample.local.position;
    PreviousWorldRotation = sample.world.rotation;
    PreviousLocalRotation = sample.local.rotation;
}

}  // namespace fernwick
