/*
 * Looks up the player's particle systems by record and starts or stops them.
 */
#include "game/player/movement/PlayerParticleService.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {

void PlayerParticleIdRecord::Describe(Schema<PlayerParticleIdRecord>& schema) { schema.Extends<Record>(); }

void PlayerParticleService::Describe(Schema<PlayerParticleService>& schema) {
    schema.Field("particles", &PlayerParticleService::_particles);
}

void PlayerParticleService::PlayParticle(const Asset<PlayerParticleIdRecord>& id, bool loop) {
    const auto found = _particles.find(id);
    if (found == _particles.end()) return;
    // Each system is reused between calls, so the loop flag is written on every play; otherwise a
    // one-off effect would keep the looping of the call before.
    found->second->Settings().loop = loop;
    found->second->Play();
}

void PlayerParticleService::StopParticle(const Asset<PlayerParticleIdRecord>& id) {
    if (const auto found = _particles.find(id); found != _particles.end()) found->second->Stop();
}

}  // namespace fernwick
