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
    if (!std::exchange(isValid, true)) previous = sample;

    const Vec3 worldMove = sample.world.position - previous.world.position;
    const Vec3 localMove = sample.local.position - previous.local.position;
    worldLinearSpeed = Length(worldMove) / Time::FixedStep;
    localLinearSpeed = worldLinearSpeed > 0 ? Length(localMove) / Time::FixedStep : 0;
    worldDirection = DirectionOf(worldMove);
    localDirection = DirectionOf(localMove);

    worldAngularSpeed = localAngularSpeed = 0;
    if (!Approximately(sample.world.rotation, previous.world.rotation)) {
        const Vec3 turn = ToRotationVector(sample.world.rotation * Inverse(previous.world.rotation));
        axisAngularSpeed = DirectionOf(turn);
        if (const float elapsed = sample.time - previous.time; elapsed > 0) {
            worldAngularSpeed = Length(turn) * RadToDeg / elapsed;
            localAngularSpeed = Angle(previous.local.rotation, sample.local.rotation) / elapsed;
        }
        originAngularSpeed = worldAngularSpeed;
    }
    previous = sample;
}

}  // namespace fernwick
