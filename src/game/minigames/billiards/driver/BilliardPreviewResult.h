#pragma once

#include <array>

#include "engine/base/Math.h"

namespace fernwick {

using engine::Vec3;

/// What an aimed shot would do: the cue ball's path up to the first ball it strikes, and that ball's path after.
struct BilliardPreviewResult {
    std::array<Vec3, 64> CuePath{};
    int CuePathCount = 0;
    std::array<Vec3, 32> ObjectPath{};
    int ObjectPathCount = 0;
    bool HasBallContact = false;  ///< The cue ball strikes a ball before it touches any cushion.
    Vec3 ContactPoint{0};         ///< The cue ball's centre at that moment.

    void Reset() {
        CuePathCount = 0;
        ObjectPathCount = 0;
        HasBallContact = false;
        ContactPoint = Vec3(0);
    }
};

}  // namespace fernwick
