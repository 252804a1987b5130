#pragma once

#include <array>

#include "engine/physics/Query.h"
#include "game/core/Game.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

class IGun;
class IGunAffectable;

/// What a blast does to what lies round it: each guest's receiver once, then each body once, pushed away from the
/// blast and told of the blow along the same way, none faster than the settings allow. The buffers are made once;
/// what they cannot hold is spared.
class ExplosionBlast {
public:
    enum class Push {
        Explosion,  ///< A force that fades with distance from the blast, over one step.
        Impulse     ///< A blow of the full force straight away from it.
    };

    struct Settings {
        float radius = 1;
        float actorsForce = 0;  ///< Told to the guests' receivers.
        float bodiesForce = 0;  ///< Given to the bodies, and told to their receivers.
        LayerMask actorsMask;
        LayerMask bodiesMask;
        Push push = Push::Explosion;
        /// Metres a second that no body is sent off faster than: a light one given the full blow would leave a
        /// room through its walls within a step.
        float maxBodySpeed = Infinity;
    };

    ExplosionBlast(int actorSlots, int bodySlots);

    /// `onActorCollider` hears of every guest's collider that the blast finds, before it is dealt with.
    void Affect(IGun& gun, Vec3 center, const Settings& settings,
                const std::function<void(const Collider&)>& onActorCollider = {});

    /// From the blast to `point`; none when they are too close to tell.
    static Vec3 AwayFrom(Vec3 center, Vec3 point);

private:
    void AffectActors(IGun& gun, Vec3 center, const Settings& settings,
                      const std::function<void(const Collider&)>& onActorCollider);
    void AffectBodies(IGun& gun, Vec3 center, const Settings& settings);
    /// The force that sends `body`, its nearest part `distance` from the blast, off no faster than allowed.
    static float ThrowingForce(const RigidBody& body, float distance, const Settings& settings);

    std::vector<Ref<Collider>> _actorOverlapColliders;
    std::vector<Ref<Collider>> _dynamicOverlapColliders;
    std::vector<IGunAffectable*> _affected;
    /// Each body found, the first of its colliders found, and the least distance from the blast to any of them.
    struct Found {
        RigidBody* body;
        Collider* collider;
        float distance;
    };
    std::vector<Found> _pushed;
    /// The receivers on one body's object: a bone has one or two, a prop a few.
    std::array<Ref<IGunAffectable>, 8> _bodyReceivers;
};

}  // namespace fernwick
