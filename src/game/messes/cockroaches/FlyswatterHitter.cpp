/*
 * Gives the flyswatter's blow its damage, its sound and its particles. The pooler is optional and
 * is asked for its pool in Start, after Inject has resolved it.
 */
#include "game/messes/cockroaches/FlyswatterHitter.h"

#include "game/core/sound/IAudioService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void FlyswatterHitter::Describe(Schema<FlyswatterHitter>& schema) {
    schema.Field("hitSound", &FlyswatterHitter::_hitSound).Field("damage", &FlyswatterHitter::_damage);
}

void FlyswatterHitter::Inject(Container& services) {
    services.Fill(_audioManager);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void FlyswatterHitter::Start() {
    if (_objectPooler) _hitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::FlyswatterHitFx);
}

void FlyswatterHitter::PlayFX(Vec3 hitPoint) {
    // Without a pool the particles are left out but the sound still plays, from the hitter and not
    // from the hit point.
    if (_hitFxPool) _hitFxPool->PlayAt(hitPoint, Owner().Rotation());
    _audioManager->PlaySound(_hitSound, Owner().Position());
}

}  // namespace fernwick
