#pragma once

#include "engine/scene/Tweens.h"
#include "game/core/Game.h"

namespace fernwick {

class Breakable;
class FightTarget;
class GrabHistory;
class Pickup;
class PickupHoldModule;

/// What a launch leaves for the flight that follows it.
struct ActorThrowLaunch {
    Ref<Breakable> breakable;  ///< The item's own, when it can break.
    Tween delayedRestore;      ///< Gives the item back its collisions and its fragility a moment after release.
};

/// How guests throw: the velocity that carries an item to a point in a given time, the release from the hand, and
/// the watch over the flight that makes a hit on the target count.
class ActorThrowHelper final {
public:
    ActorThrowHelper() = delete;

    /// Reaches `target` from `origin` after `flightTime` seconds under the world's gravity.
    static Vec3 CalculateBallisticVelocity(Vec3 origin, Vec3 target, float flightTime);

    /// Lets go of the item at `objectPoint` and sends it off spinning. It passes through what it passed through in
    /// the hand, and cannot break, for the first moments, so that it leaves the thrower whole; a little later it is
    /// remembered as let go by somebody other than the player.
    static ActorThrowLaunch Launch(Pickup& pickup, PickupHoldModule& pickupHoldModule, SceneObject& objectPoint,
                                   Vec3 velocity, const Ref<GrabHistory>& grabHistory);

    /// Runs once a physics step until the item crosses the target, which then takes `hitDamage` and a breakable
    /// item bursts; or until it is caught, breaks, is put away or `maxSimulationTime` has passed.
    static Routine SimulateThrowTrajectory(Ref<Pickup> pickup, Ref<FightTarget> fightTarget, LayerMask playerLayerMask,
                                           float hitDamage, float breakForce, float breakExplosionRadius,
                                           float maxSimulationTime, ActorThrowLaunch launch);
};

}  // namespace fernwick
