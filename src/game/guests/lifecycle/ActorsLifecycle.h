#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ActorPool;
class ActorWorldPoints;

/// Every few seconds looks for a guest of the pool that is not in play and a spawn point that has rested. Bringing
/// such a guest in is not done yet: each pass only uses up the spawn point's rest.
class ActorsLifecycle final : public Component {
public:
    static void Describe(Schema<ActorsLifecycle>& schema);

private:
    void Start() override { StartRoutine(PassRoutine()); }
    Routine PassRoutine();

    Vec2 _spawnPeriod{5, 10};  ///< Seconds, least and most, between two passes.
    Ref<ActorPool> _actorPool;
    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
