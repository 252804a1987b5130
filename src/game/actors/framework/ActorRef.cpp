/*
 * Describes the actor link here, where `Actor` is a complete type.
 */
#include "game/actors/framework/ActorRef.h"

#include "game/actors/framework/Actor.h"

namespace fernwick {

void ActorRef::Describe(Schema<ActorRef>& schema) { schema.Field("actor", &ActorRef::_actor); }

}  // namespace fernwick
