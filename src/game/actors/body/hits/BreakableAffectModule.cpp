/*
 * Listens to the hit regions of a guest and turns a breakable item's impact into a knockout. Both
 * handlers meet in one method, which differs for the head only in skipping the weight test. A hit
 * goes through a row of early exits, and the state changes only if it passes them all.
 */
#include "game/actors/body/hits/BreakableAffectModule.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void BreakableAffectModule::Describe(Schema<BreakableAffectModule>& schema) {
    schema.Extends<ActorModule>().Field("headHitKOMassThreshold", &BreakableAffectModule::_headHitKOMassThreshold);
}

void BreakableAffectModule::Inject(Container& services) { services.Fill(_actor, _bodyReferences, _stateMachineModule); }

void BreakableAffectModule::OnEnable() {
    const auto hear = [&](const Ref<RagdollHitReciever>& region,
                          void (BreakableAffectModule::*handler)(const HitParam&)) {
        // A guest may lack a region, which is then left out.
        if (region) ListenWhileEnabled(region, &RagdollHitReciever::OnHit, handler);
    };
    hear(_bodyReferences->HeadHitReciever(), &BreakableAffectModule::OnHitHead);
    hear(_bodyReferences->BodyHitReciever(), &BreakableAffectModule::OnHitBody);
    hear(_bodyReferences->ImposterHitReciever(), &BreakableAffectModule::OnHitBody);
}

void BreakableAffectModule::OnHit(const HitParam& hitParams, bool isHead) {
    if (hitParams.impactType != ImpactType::Breakable || !hitParams.isPlayerCaused) return;
    if (_stateMachineModule->IsState(ActorStates::Knockout) || !hitParams.gameObject) return;
    const Ref<RigidBody> item = hitParams.gameObject->GetComponent<RigidBody>();
    if (!item) return;
    // With the threshold at 2, an item of 1.5 does nothing to the body but still knocks out on the
    // head; exactly 2 is enough for both.
    if (!isHead && item->Mass() < _headHitKOMassThreshold) return;
    if (!_stateMachineModule->CanChangeTo(ActorStates::Knockout)) return;
    _stateMachineModule->ChangeState(ActorStates::Knockout);
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, hitParams.isPlayerCaused);
}

}  // namespace fernwick
