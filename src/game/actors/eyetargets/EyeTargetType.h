#pragma once

namespace fernwick {

/// What kind of thing an actor may look at. A set of them is a `TypeMask<EyeTargetType>`.
enum class EyeTargetType { Player = 0, Actors = 1, Pickup = 2, Elephant = 3, Bugs = 4, LittleMonkey = 5 };
inline constexpr int EyeTargetTypeCount = 6;

}  // namespace fernwick
