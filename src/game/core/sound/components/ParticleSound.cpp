/*
 * Listens to a particle system's collisions and fires a one-shot at the point of each hit that is
 * fast enough, without keeping the handle.
 */
#include "game/core/sound/components/ParticleSound.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {
namespace {

constexpr float FastestSilentHit = 3;  ///< Metres a second.

}  // namespace

void ParticleSound::Describe(Schema<ParticleSound>& schema) {
    schema.Required("particleSystem", &ParticleSound::_particleSystem)
        .Field("onCollisionSound", &ParticleSound::_onCollisionSound);
}

void ParticleSound::Inject(Container& services) { services.Fill(_audioManager); }

void ParticleSound::Awake() { _particleSystem->OnCollision.Add(this, &ParticleSound::OnParticleCollision); }

void ParticleSound::OnParticleCollision(const ParticleCollision& collision) {
    // The limit itself is silent: a hit at 3 plays nothing, one at 3.1 does. Without a sound, hits
    // are ignored.
    if (_onCollisionSound && Length(collision.velocity) > FastestSilentHit) {
        _audioManager->PlaySound(_onCollisionSound, collision.point);
    }
}

}  // namespace fernwick
