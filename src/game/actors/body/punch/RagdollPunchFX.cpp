/*
 * Plays a pooled particle effect at the point of each hit that the hit tracking module reports
 * while the component is enabled; without that module or the object pooler it does nothing.
 */
#include "game/actors/body/punch/RagdollPunchFX.h"

#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void RagdollPunchFX::Inject(Container& services) {
    _objectPooler = services.TryResolve<ObjectPooler>();
    _hitTrackingModule = services.TryResolve<HitTrackingModule>();
}

void RagdollPunchFX::OnEnable() {
    if (_hitTrackingModule) {
        ListenWhileEnabled(_hitTrackingModule, &HitTrackingModule::OnHitFeedback, &RagdollPunchFX::OnHitFeedback);
    }
}

void RagdollPunchFX::OnHitFeedback(const HitParam& hitParams) {
    if (!_objectPooler) return;
    // Once found, the pool is kept, so later blows skip the lookup.
    if (!punchLightFxPool) punchLightFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::PunchLightFx);
    punchLightFxPool->PlayAt(hitParams.point);
}

}  // namespace fernwick
