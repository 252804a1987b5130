/*
 * Makes a fixed number of inactive guest copies below the pool's own object and finds one that is
 * free by its active switch.
 */
#include "game/guests/lifecycle/ActorPool.h"

#include "game/actors/framework/Actor.h"
#include "game/guests/activities/ActorKorral.h"

namespace fernwick {

void ActorPool::Describe(Schema<ActorPool>& schema) {
    schema.Field("actor", &ActorPool::_actor).Field("actorCount", &ActorPool::_actorCount);
}

void ActorPool::InitializeActorPool() {
    if (!_actor) return;
    for (int i = 0; i < _actorCount; ++i) {
        SceneObject& copy = InstantiateInactive(*_actor, &Owner());
        _actors.push_back(copy.GetComponent<Actor>());
    }
}

Ref<ActorKorral> ActorPool::GetActor() const {
    for (const Ref<Actor>& actor : _actors) {
        // Nothing is reserved: the same copy is returned again until somebody switches it on.
        // Before the pool has started the list is empty, so the answer is null.
        if (actor && !actor->Owner().IsActiveSelf()) return actor->Owner().GetComponent<ActorKorral>();
    }
    return nullptr;
}

}  // namespace fernwick
