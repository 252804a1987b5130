#pragma once

namespace fernwick {

/// How a guest sits, which decides how it gets up.
enum class SitStateType {
    DefaultSit,  ///< Facing out from the seat.
    SideSit,     ///< Sideways, getting up to its right.
};

}  // namespace fernwick
