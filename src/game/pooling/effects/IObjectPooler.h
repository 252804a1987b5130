/*
 * Gives pools of different classes a common face, so that a register can hold them in one list and
 * tell them apart by their type.
 */
#pragma once

namespace fernwick {

// The values are numbered by position from Default, which is 0. Cigarette is 3 because three stand
// before it, so inserting one in the middle renumbers those that follow.
enum class ObjectPoolType {
    Default,
    CockroachKillFx,
    CockroachHitFx,
    Cigarette,
    BottleBreakFx,
    BottleLiquidExplosionFx,
    CockroachFireUpFx,
    PosterConnectFx,
    CleanDirtFx,
    DynamicFireFx,
    GrenadeExplosionFx,
    PistolDecalFx,
    PistolShootFx,
    ActorSmokeFx,
    ActorVomitFx,
    ActorShitFx,
    NailHitFx,
    ShockFxOnActor,
    CandleFireFx,
    FoodEatFx,
    FireworkFx,
    CakeBreakFx,
    IceBreakFx,
    ActorsFirePool,
    GumUnconnectFx,
    ChocolateUnconnectFx,
    FoodExplosion,
    BulletGlassDecalFx,
    ShotgunHitFx,
    BalloonExplosion,
    ActorDroolsFx,
    AirShootFx,
    BowArrowTurboHitFx,
    AquariumWaterCollisionFx,
    PhotoConnectFxPool,
    GlassExplosionFx,
    PunchLightFx,
    CrumbFx,
    C4Explosion,
    FlyswatterHitFx,
    BrokenTubeCrackFx,
};

/// A component that is a small fixed pool, and is found through `ObjectPooler`.
class IObjectPooler {
public:
    virtual ~IObjectPooler() = default;
    virtual ObjectPoolType PoolType() const = 0;
};

}  // namespace fernwick
