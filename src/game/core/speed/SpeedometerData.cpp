#include "game/core/speed/SpeedometerData.h"

#include "engine/scene/Time.h"

namespace fernwick {

namespace {

/// Unlike `Normalized`, it finds the direction of the faintest movement.
Vec3 DirectionOf(Vec3 move) {
    return LengthSquared(move) > std::numeric_limits<float>::min() ? move / Length(move) : Vector::Zero;
}

}  // namespace

void SpeedometerData::Measure(const SpeedometerSample& sample) {
    if (!std::exchange(IsValid, true)) Remember(sample);

    const Vec3 worldMove = sample.world.position - PreviousWorldPosition;
    const Vec3 localMove = sample.local.position - PreviousLocalPosition;
    WorldLinearSpeed = Length(worldMove) / Time::FixedStep;
    LocalLinearSpeed = WorldLinearSpeed > 0 ? Length(localMove) / Time::FixedStep : 0;
    WorldDirection = DirectionOf(worldMove);
    LocalDirection = DirectionOf(localMove);

    WorldAngularSpeed = LocalAngularSpeed = 0;
    if (!Approximately(sample.world.rotation, PreviousWorldRotation)) {
        const Vec3 turn = ToRotationVector(sample.world.rotation * Inverse(PreviousWorldRotation));
        AxisAngularSpeed = DirectionOf(turn);
        if (const float elapsed = sample.time - PreviousTime; elapsed > 0) {
            WorldAngularSpeed = Length(turn) * RadToDeg / elapsed;
            LocalAngularSpeed = Angle(PreviousLocalRotation, sample.local.rotation) / elapsed;
        }
        OriginAngularSpeed = WorldAngularSpeed;
    }
    Remember(sample);
}

void SpeedometerData::Remember(const SpeedometerSample& sample) {
    PreviousTime = sample.time;
    PreviousWorldPosition = sample.world.position;
    PreviousLocalPosition = sample.local.position;
    PreviousWorldRotation = sample.world.rotation;
    PreviousLocalRotation = sample.local.rotation;
}

}  // namespace fernwick
