#pragma once

#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"
#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

/// Seconds of rest before an element is merged: when it is new to its group, and after any move.
inline constexpr float FirstRestTime = 10;
inline constexpr float RestTimeAfterMove = 2;

/// Compares a pose with that of the last move, so that slow creep adds up, and restarts or runs down the record's
/// timer. Storing the verdict is left to the caller.
inline BatchState CalculateBatchState(TransformBasedBatchSharedData& data, const UnsafeTransformAccess& transform,
                                      float currentTime) {
    constexpr float SquaredLengthTolerance = 2e-8f;
    constexpr float SquaredRotationTolerance = 2e-7f;

    const Vec3 position = transform.Position();
    const Vec3 scale = transform.Scale();
    const Quat turn = transform.rotation + -data.lastRotation;
    // Written so that a pose with a NaN in it is never still.
    const bool still = DistanceSquared(position, data.lastPosition) <= SquaredLengthTolerance &&
                       glm::dot(turn, turn) <= SquaredRotationTolerance &&
                       DistanceSquared(scale, data.lastScale) <= SquaredLengthTolerance;
    if (still) {
        data.remainingTime -= currentTime - data.lastTime;
    } else {
        data.lastPosition = position;
        data.lastRotation = transform.rotation;
        data.lastScale = scale;
        data.remainingTime = RestTimeAfterMove;
    }
    data.lastTime = currentTime;
    return data.remainingTime <= 0 ? BatchState::BatchedAndStatic : BatchState::CannotBeBatched;
}

}  // namespace fernwick
