/*
 * Names the kinds of world points, each with its number written out, so that moving a line changes
 * no value.
 */
#pragma once

namespace fernwick {

/// Kinds of places that actors use for one activity or another.
enum class WorldPointType {
    Poop = 0,
    Pee = 1,
    GarconJob = 2,
    GarconOnBarmen = 3,
    HandsWashing = 4,
    MusicianSmoke = 5,
    GarconJobServ = 6,
    GarconOnBarmenJobServ = 7,
    DanceSpot = 8,
    ViewStripGirls = 9,
    VipGirlSmoke = 10,
    SharkFeed = 11,
    TrashFire = 12,
    BilliardistJerk = 13,
    BilliardistHit = 14,
    DartsShot = 15,
    BowlingShot = 16,
    DartsCollectDrotics = 17,
    // GetPointByType picks these by nearness to the stage.
    ScenePerformance = 18,
    VipSofa = 19,
    SofaSit = 20,
    ChairSit = 21,
    SharkFun = 22,
    SmokeRoomSpot = 23,
    // The first point of this type marks the stage's center.
    MicrophoneSpot = 24,
    ChairSpawnPoint = 25,
    PoopPotty = 26,
};

}  // namespace fernwick
