#pragma once

#include "game/core/Game.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

/// Marks a distance-check area as a mouth that a hookah's or a vape's mouthpiece is smoked in, and holds the clouds
/// breathed out there: one for a short puff, a double one for a long.
class HookahDetectArea final : public Component {
public:
    static void Describe(Schema<HookahDetectArea>& schema);

    Ref<ParticleSystem> SmokeFx() const { return _smokeFx; }
    const std::vector<Ref<ParticleSystem>>& DoubleSmokeFx() const { return _doubleSmokeFx; }

private:
    Ref<ParticleSystem> _smokeFx;
    std::vector<Ref<ParticleSystem>> _doubleSmokeFx;
};

}  // namespace fernwick
