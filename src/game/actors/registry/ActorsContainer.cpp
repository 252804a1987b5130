/*
 * Keeps a flat list of the actors below it and searches that list from end to end for the nearest.
 * The list is a snapshot: an actor added later is not found until OnHierarchyUnpack runs again.
 */
#include "game/actors/registry/ActorsContainer.h"

#include "game/actors/framework/Actor.h"

namespace fernwick {

void ActorsContainer::Describe(Schema<ActorsContainer>& schema) { schema.Field("actors", &ActorsContainer::_actors); }

void ActorsContainer::Awake() {
    if (_actors.empty()) OnHierarchyUnpack();
}

void ActorsContainer::OnHierarchyUnpack() { _actors = GetComponentsInChildren<Actor>(); }

Ref<Actor> ActorsContainer::FindClosestActorFor(const Actor& finder,
                                                std::span<const ActorType> excludedActorTypes) const {
    constexpr float Farthest = 100;
    const Vec3 from = finder.MoveableTransform().Position();
    Ref<Actor> closest;
    // Squared like the distances it is compared with, so 100 m becomes 10000; an actor at exactly
    // that range is left out.
    float best = Farthest * Farthest;
    for (const Ref<Actor>& actor : _actors) {
        if (!actor || actor == &finder || std::ranges::count(excludedActorTypes, actor->ActorType()) > 0) continue;
        const float squared = DistanceSquared(actor->MoveableTransform().Position(), from);
        if (squared < best) {
            best = squared;
            closest = actor;
        }
    }
    return closest;
}

}  // namespace fernwick
