/*
 * Registers the link to the actor as a required field of the component.
 */
#include "game/actors/references/ActorMoveable.h"

#include "game/actors/framework/Actor.h"

namespace fernwick {

void ActorMoveable::Describe(Schema<ActorMoveable>& schema) { schema.Required("actor", &ActorMoveable::_actor); }

}  // namespace fernwick
