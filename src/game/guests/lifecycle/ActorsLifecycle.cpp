/*
 * Runs an endless timed pass that asks the world points for a spawn point whenever the pool has a
 * guest free.
 */
#include "game/guests/lifecycle/ActorsLifecycle.h"

#include "engine/base/Random.h"
#include "game/guests/activities/ActorKorral.h"
#include "game/guests/lifecycle/ActorPool.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorsLifecycle::Describe(Schema<ActorsLifecycle>& schema) {
    schema.Field("spawnPeriod", &ActorsLifecycle::_spawnPeriod)
        .Field("actorPool", &ActorsLifecycle::_actorPool)
        .Field("worldPoints", &ActorsLifecycle::_worldPoints);
}

Routine ActorsLifecycle::PassRoutine() {
    for (;;) {
        co_await Seconds(Random::Range(_spawnPeriod));
        // The order matters: GetSpawnPoint comes last, so no point's rest is used up while every
        // guest is in play.
        if (_actorPool && _actorPool->GetActor() && _worldPoints) _worldPoints->GetSpawnPoint();
    }
}

}  // namespace fernwick
