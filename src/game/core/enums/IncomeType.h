#pragma once

namespace fernwick {

/// The kinds of work that pay. Saves hold these numbers.
enum class IncomeType {
    None = -1,
    DirtCleanPoop = 0,
    DirtCleanUrina = 1,
    DirtCleanLower = 2,
    DirtCleanVomit = 3,
    ToiletClean = 4,  ///< Only for hints: a cleaned toilet pays as `DirtCleanPoop`.
    FireExtinguishe = 20,
    PosterRemove = 21,
    CockroachKill = 22,
    GumRemove = 23,
    ChocolateRemove = 24,
    CrumbeRemove = 25,
    TrashRemove = 26,
    DirtyPlate = 27,
    GraffityClean = 28,
    WaterFlowSystemFix = 29,
};

}  // namespace fernwick
