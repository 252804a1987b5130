#pragma once

#include "game/core/sound/IAudioService.h"

namespace engine {
class ParticleSystem;
struct ParticleCollision;
}  // namespace engine

namespace fernwick {

/// Plays a sound wherever one of an effect's particles hits something fast enough.
class ParticleSound final : public Component {
public:
    static void Describe(Schema<ParticleSound>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnParticleCollision(const ParticleCollision& collision);

    Ref<ParticleSystem> _particleSystem;
    Asset<Sound> _onCollisionSound;

    Ref<IAudioService> _audioManager;
};

}  // namespace fernwick
