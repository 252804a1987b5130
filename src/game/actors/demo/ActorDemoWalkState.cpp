/*
 * Adds no settings to those of the shared demonstration state.
 */
#include "game/actors/demo/ActorDemoWalkState.h"

namespace fernwick {

void ActorDemoWalkState::Describe(Schema<ActorDemoWalkState>& schema) { schema.Extends<ActorDemoStateBase>(); }

}  // namespace fernwick
