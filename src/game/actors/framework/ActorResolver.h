#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;

/// Leads from a collider, a trigger or a renderer back to the actor that owns it.
class ActorResolver {
public:
    /// Through the nearest `ActorRef` at or above the object, if it still knows its actor; else the nearest `Actor`
    /// at or above it. Only active ancestors count.
    static bool TryResolveActor(const SceneObject& objectToStartFind, Ref<Actor>& actor);
};

}  // namespace fernwick
