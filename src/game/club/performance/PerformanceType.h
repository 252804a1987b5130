#pragma once

namespace fernwick {

/// What the player does on the stage, as the audience takes it.
enum class PerformanceType {
    Default,  ///< Nothing: calm down.
    Positive,
    Negative,
    HandShaking,
};

}  // namespace fernwick
