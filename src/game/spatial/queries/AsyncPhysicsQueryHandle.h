#pragma once

#include <cstdint>

namespace fernwick {

enum class AsyncPhysicsQueryKind : uint8_t { None, OverlapSphere, Raycast, Spherecast };

enum class AsyncPhysicsQueryReadStatus : uint8_t {
    InvalidHandle,
    NoResult,
    Ready,
    ReadyTruncated  ///< Every place for a hit is filled, so there may have been more.
};

/// One standing query of an `AsyncPhysicsQueryFactory`. A default one is invalid.
struct AsyncPhysicsQueryHandle {
    AsyncPhysicsQueryKind Kind = AsyncPhysicsQueryKind::None;
    int SlotId = 0;
    uint16_t Gen = 0;

    /// Says nothing of whether it has been released.
    bool IsValid() const { return SlotId >= 0 && Gen != 0 && Kind != AsyncPhysicsQueryKind::None; }
};

}  // namespace fernwick
