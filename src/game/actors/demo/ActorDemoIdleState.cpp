#include "game/actors/demo/ActorDemoIdleState.h"

#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"

namespace fernwick {

void ActorDemoIdleState::Describe(Schema<ActorDemoIdleState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorDemoIdleState::_useStepByStep);
}

void ActorDemoIdleState::Inject(Container& services) { services.Fill(_ragdollModule); }

void ActorDemoIdleState::OnStartState() { _ragdollModule->DovrelMixer()->BeginStateTransition("walk"); }

}  // namespace fernwick
