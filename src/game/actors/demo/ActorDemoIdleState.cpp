/*
 * Registers the demo idle state with its base's schema, adding no fields.
 */
#include "game/actors/demo/ActorDemoIdleState.h"

namespace fernwick {

void ActorDemoIdleState::Describe(Schema<ActorDemoIdleState>& schema) { schema.Extends<ActorDemoStateBase>(); }

}  // namespace fernwick
