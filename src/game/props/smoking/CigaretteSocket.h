#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class Cigarette;
class IAudioService;

/// The player's lips, for a cigarette. It sits on the camera's object. Each puff of the cigarette between them is
/// answered with a breath-out and a cloud that grows with the length of the puff.
class CigaretteSocket final : public Component {
public:
    static void Describe(Schema<CigaretteSocket>& schema);

    /// Callers take the last one out first.
    void Attach(Cigarette& cigarette);
    void Unattach();
    Ref<Cigarette> ActiveCigarette() const { return _activeCigarette; }

private:
    void Inject(Container& services) override;
    void OnAfterPuff(Cigarette& cigarette, float puffTime);

    Ref<ParticleSystem> _smokeFx;        ///< Its first burst is sized to each puff.
    Vec2i _minMaxParticlesCycle{1, 4};   ///< Burst cycles for the shortest and the longest puff.
    float _maxPuffTimeForParticles = 1;  ///< Seconds of puff that give the most.
    Asset<Sound> _breathOutQuickSound;
    Asset<Sound> _breathOutLongSound;

    Ref<IAudioService> _audioManager;
    Ref<Cigarette> _activeCigarette;
};

/// How much smoke a breath of `puffTime` seconds blows out: whole burst cycles from `minMax.x` to `minMax.y`.
int BreathCycles(Vec2i minMax, float puffTime, float maxPuffTime);

}  // namespace fernwick
