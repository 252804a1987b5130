#pragma once

namespace fernwick {

/// What happened to or around an actor, as the scene's notice board tells it.
enum class ActorEventType {
    None = 0,
    Knockout = 1,
    Attack = 2,
    PoliceArrested = 3,
    Baited = 4,
    FightStarted = 5,
    FightEnded = 6,
    PlayerHitActor = 7,
    Shot = 8,
    Explosion = 9,
    ActorReacted = 10,
};

}  // namespace fernwick
