#pragma once

namespace fernwick {

/// How a walker faces while it moves.
enum class LocomotionType {
    Default = 0,   ///< Faces where it goes: turns before setting off, and to the target's facing on arrival.
    Strafing = 1,  ///< Keeps facing the way its steering point faces, and steps sideways or back as needed.
};

/// Whether a walk follows a path round the furniture.
enum class PathfindingType {
    Off = 0,      ///< Straight at the target.
    OnStart = 1,  ///< One path, found as the walk begins.
    Always = 2,   ///< One at the start, and fresh ones while the target moves.
};

}  // namespace fernwick
