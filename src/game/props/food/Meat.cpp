/*
 * Ends a piece of meat when the shark interacts with it: a pooled effect plays at its pose and the
 * object is switched off. The pool is looked up once in Start, and without a pooler the meat
 * vanishes with no effect.
 */
#include "game/props/food/Meat.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void Meat::Inject(Container& services) { _objectPooler = services.TryResolve<ObjectPooler>(); }

void Meat::Awake() { _rigidbody = GetComponent<RigidBody>(); }

void Meat::Start() {
    if (_objectPooler) _killFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CockroachKillFx);
}

void Meat::SharkInteract() {
    if (_killFxPool) {
        ParticleSystem& burst = _killFxPool->GetParticle();
        burst.Owner().SetWorldPose(Owner().WorldPose());
        burst.Play();
    }
    Owner().SetActive(false);
}

}  // namespace fernwick
