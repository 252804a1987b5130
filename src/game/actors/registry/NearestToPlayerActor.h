#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ActorBase;
class ActorPooling;
class IZones;

/// The actor in play that the player faces: the one most nearly straight ahead of the camera, within reach. An actor
/// in with the elephants or the monkeys is never the one.
class NearestToPlayerActor final : public Component {
public:
    static void Describe(Schema<NearestToPlayerActor>& schema);

    /// Kept when a scan finds nobody.
    Ref<ActorBase> NearestActor() const { return _nearestActor; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void FixedUpdate() override;
    void Scan();

    int _calculationPeriod = 1;  ///< Physics steps from one scan to the next.
    float _maxDistance = 4;      ///< Metres, along the floor.
    float _minDot = 0.7f;        ///< Least cosine between the camera's forward and the way to the actor.

    Ref<ActorPooling> _actorPooling;
    Ref<IZones> _zones;  ///< Optional.
    Ref<SceneObject> _head;
    Ref<ActorBase> _nearestActor;
    int _step = 0;
};

}  // namespace fernwick
