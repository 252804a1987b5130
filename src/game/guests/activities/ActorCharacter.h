#pragma once

namespace fernwick {

/// How a guest takes what happens to it.
enum class ActorCharacter { Coward = 0, Neutral = 1, Brave = 2, BraveWithWeapon = 3 };

/// The gait a guest walks with.
enum class ActorWalkFrontType {
    Default = 0,
    Base = 1,
    Conor = 2,
    Fat = 3,
    Funny = 4,
    Girl = 5,
    Hramoi = 6,
    Imbicil = 7,
    Gangster = 8,
    GangsterV2 = 9,
    Old = 10,
    Shirokiy = 11,
    Suka = 12,
};

/// The gait a guest runs away with.
enum class ActorRunFrontType { Default = 0, PanicRun1 = 1, PanicRun2 = 2, PanicRun3 = 3 };

}  // namespace fernwick
