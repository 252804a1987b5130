#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/minigames/boxing/BoxingConfig.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class IAudioService;

/// The boxing gloves before the machine's camera. A punch plays one of three swings by how well it was timed; a
/// punch lands only when its clip reaches its impact and calls `HitEvent`.
class BoxingHands final : public Component {
public:
    static void Describe(Schema<BoxingHands>& schema);

    Event<> OnHit;

    void PlayIdle();
    void Punch(BoxingHitTier tier);
    void HitEvent();

private:
    void Inject(Container& services) override;
    void Start() override;

    Ref<Animator> animator;
    Ref<ParticleSystem> hitParticle;
    Ref<ParticleSystem> maxHitParticle;
    Asset<Sound> punchSound;

    Ref<IAudioService> audioService;
};

}  // namespace fernwick
