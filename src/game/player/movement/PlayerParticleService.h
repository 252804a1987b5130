#pragma once

#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

/// Names one of the player's own effects. The asset itself is the name.
class PlayerParticleIdRecord final : public Record {
public:
    static void Describe(Schema<PlayerParticleIdRecord>& schema);
};

/// Plays the effects that sit on the player, such as crumbs while eating. An unknown id does nothing.
class PlayerParticleService final : public Component {
public:
    static void Describe(Schema<PlayerParticleService>& schema);

    void PlayParticle(const Asset<PlayerParticleIdRecord>& id, bool loop);
    /// What is in the air lives out its time.
    void StopParticle(const Asset<PlayerParticleIdRecord>& id);

private:
    std::map<Asset<PlayerParticleIdRecord>, Ref<ParticleSystem>> _particles;
};

}  // namespace fernwick
