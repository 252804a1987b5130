#pragma once

#include "engine/base/Math.h"

namespace engine {

/// Bends an arm or a leg so that its end lies on a target, or points at one that is out of reach. The limb keeps the
/// plane that it was bent in. All positions share one space.
struct TwoBoneIK {
    Vec3 start;   ///< Shoulder or hip.
    Vec3 middle;  ///< Elbow or knee.
    Vec3 end;     ///< Wrist or ankle.
    Vec3 target;
    Vec3 bendHint = Vector::Forward;  ///< Where the middle joint goes when the limb is too straight to tell.

    Quat upperTurn;  ///< Result: what to put before the upper bone's rotation.
    Quat lowerTurn;  ///< Result: what to put before the rotation that the lower bone had at first.

    void Run();
};

}  // namespace engine
