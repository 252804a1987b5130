#pragma once

#include "game/grab/pickups/HitImpactBase.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

/// A burst of particles where a body is hit; the harder, the more.
class HitImpactVisual final : public Component {
public:
    static void Describe(Schema<HitImpactVisual>& schema);

private:
    void Awake() override;
    void OnHit(const Collision& collision);

    Ref<HitImpactBase> _hitImpactComponent;  ///< That of its own object, unless given.
    Ref<ParticleSystem> _particleSystem;
    int _count = 30;  ///< Particles for ten newton seconds.
};

}  // namespace fernwick
