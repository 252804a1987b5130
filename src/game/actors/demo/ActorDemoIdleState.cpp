#include "game/actors/demo/ActorDemoIdleState.h"

#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"

namespace fernwick {

void ActorDemoIdleState::Describe(Schema<ActorDemoIdleState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorDemoIdleState::_useStepByStep);
}

void ActorDemoIdleState::Inject(Container& services) {
    services.Fill(_ragdollModule);
    _attentionModule = services.TryResolve<AttentionModule>();
}

void ActorDemoIdleState::OnStartState() {
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    if (_attentionModule) _attentionModule->SetEnabled(true);
}

void ActorDemoIdleState::OnEndState() {
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

}  // namespace fernwick
