/*
 * Begins the body's "walk" transition and switches attention on when a state starts, and switches
 * attention off when it ends. A derived state that overrides either hook has to call this one to
 * keep that.
 */
#include "game/actors/demo/ActorDemoStateBase.h"

#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"

namespace fernwick {

void ActorDemoStateBase::Describe(Schema<ActorDemoStateBase>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorDemoStateBase::_useStepByStep);
}

void ActorDemoStateBase::Inject(Container& services) {
    services.Fill(_ragdollModule);
    // May stay null, so both hooks test it before use.
    _attentionModule = services.TryResolve<AttentionModule>();
}

void ActorDemoStateBase::OnStartState() {
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    if (_attentionModule) _attentionModule->SetEnabled(true);
}

void ActorDemoStateBase::OnEndState() {
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

}  // namespace fernwick
