#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/core/enums/TypeKeys.h"
#include "game/pooling/keyed/PooledItem.h"

namespace fernwick {

class ParticlesPooling;

/// An effect of `ParticlesPooling`, which goes back by itself when its particles are gone.
class ParticlesPoolingItem final : public PoolingItemBase<ParticlesTypes> {
public:
    static void Describe(Schema<ParticlesPoolingItem>& schema);

    /// Does nothing to an effect that is on already. Without a parent it keeps the one it has.
    void Play(const Pose& pose, SceneObject* parent = nullptr);
    /// At the target's pose, or at the origin without one.
    void Play(SceneObject* target, bool changeParent);
    /// Lets the particles in the air finish.
    void Stop();

    /// They are their own renderers.
    const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

private:
    void Inject(Container& services) override;
    KeyedPool* Pooling() const override;
    void SearchComponents() override;
    void OnParticleSystemStopped();

    /// The first is the one that is played, with its children. Left out, they are all those below the item.
    std::vector<Ref<ParticleSystem>> _particleSystems;

    Ref<ParticlesPooling> _pooling;
};

}  // namespace fernwick
