#include "game/actors/demo/ActorDemoWalkState.h"

#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"

namespace fernwick {

void ActorDemoWalkState::Describe(Schema<ActorDemoWalkState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorDemoWalkState::_useStepByStep);
}

void ActorDemoWalkState::Inject(Container& services) { services.Fill(_ragdollModule); }

void ActorDemoWalkState::OnStartState() { _ragdollModule->DovrelMixer()->BeginStateTransition("walk"); }

}  // namespace fernwick
