/*
 * Finds the actor by two upward searches, the body's link first and the hierarchy second.
 */
#include "game/actors/framework/ActorResolver.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorRef.h"

namespace fernwick {

bool ActorResolver::TryResolveActor(const SceneObject& objectToStartFind, Ref<Actor>& actor) {
    if (const Ref<ActorRef> reference = objectToStartFind.GetComponentInParent<ActorRef>()) {
        if ((actor = reference->Actor())) return true;
    }
    // Overwrites `actor` even when nothing is found, so a false result leaves it null.
    actor = objectToStartFind.GetComponentInParent<Actor>();
    return actor != nullptr;
}

}  // namespace fernwick
