#include "game/actors/body/hits/BreakableAffectModule.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/body/hits/RagdollHitReciever.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void BreakableAffectModule::Describe(Schema<BreakableAffectModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("headHitKOMassThreshold", &BreakableAffectModule::_headHitKOMassThreshold)
        .Field("headHitReciever", &BreakableAffectModule::_headHitReciever)
        .Field("bodyHitReciever", &BreakableAffectModule::_bodyHitReciever)
        .Field("imposterHitReciever", &BreakableAffectModule::_imposterHitReciever);
}

void BreakableAffectModule::Inject(Container& services) { services.Fill(_actor, _stateMachineModule); }

void BreakableAffectModule::OnEnable() {
    if (_headHitReciever) _headHitReciever->OnHit.Add(this, &BreakableAffectModule::OnHitHead);
    if (_bodyHitReciever) _bodyHitReciever->OnHit.Add(this, &BreakableAffectModule::OnHitBody);
    if (_imposterHitReciever) _imposterHitReciever->OnHit.Add(this, &BreakableAffectModule::OnHitBody);
}

void BreakableAffectModule::OnDisable() {
    if (_headHitReciever) _headHitReciever->OnHit.Remove(this, &BreakableAffectModule::OnHitHead);
    if (_bodyHitReciever) _bodyHitReciever->OnHit.Remove(this, &BreakableAffectModule::OnHitBody);
    if (_imposterHitReciever) _imposterHitReciever->OnHit.Remove(this, &BreakableAffectModule::OnHitBody);
}

void BreakableAffectModule::OnHit(const HitParam& hitParams, bool isHead) {
    if (hitParams.impactType != ImpactType::Breakable || !hitParams.isPlayerCaused) return;
    if (_stateMachineModule->IsState(ActorStates::Knockout) || !hitParams.gameObject) return;
    const Ref<RigidBody> item = hitParams.gameObject->GetComponent<RigidBody>();
    if (!item) return;
    if (!isHead && item->Mass() < _headHitKOMassThreshold) return;
    if (!_stateMachineModule->CanChangeTo(ActorStates::Knockout)) return;
    _stateMachineModule->ChangeState(ActorStates::Knockout);
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, hitParams.isPlayerCaused);
}

}  // namespace fernwick
