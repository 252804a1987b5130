#include "game/actors/demo/ActorDemoWalkState.h"

#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"

namespace fernwick {

void ActorDemoWalkState::Describe(Schema<ActorDemoWalkState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorDemoWalkState::_useStepByStep);
}

void ActorDemoWalkState::Inject(Container& services) {
    services.Fill(_ragdollModule);
    _attentionModule = services.TryResolve<AttentionModule>();
}

void ActorDemoWalkState::OnStartState() {
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    if (_attentionModule) _attentionModule->SetEnabled(true);
}

void ActorDemoWalkState::OnEndState() {
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

}  // namespace fernwick
