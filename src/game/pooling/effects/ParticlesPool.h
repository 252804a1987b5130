#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "game/core/Game.h"
#include "game/pooling/effects/IObjectPooler.h"

namespace fernwick {

/// A few copies of one effect, handed out in turn whether or not the oldest has finished. Nothing is given back.
class ParticlesPool final : public Component, public IObjectPooler {
public:
    static void Describe(Schema<ParticlesPool>& schema);

    /// Tells whoever keeps an effect running that it has just gone to someone else.
    Event<ParticleSystem&> OnParticleDequeied;

    ObjectPoolType PoolType() const override { return _poolType; }

    /// Switched on and back below the pool; the caller places and plays it. Throws when the pool is empty.
    ParticleSystem& GetParticle();
    /// Does all of that.
    ParticleSystem& PlayAt(Vec3 position, Quat rotation = IdentityRotation);
    /// For a borrower that makes its effects children of `point` and keeps them there: room for all of the pool's,
    /// so that taking one in needs no new memory.
    void MakeRoomBelow(SceneObject& point) const;

private:
    void Awake() override;
    Ref<ParticleSystem> MakeCopy() const;

    ObjectPoolType _poolType = ObjectPoolType::Default;
    Asset<Prefab> _effect;
    int _count = 3;                               ///< Copies of the effect.
    std::vector<Ref<ParticleSystem>> _particles;  ///< Systems placed by hand, which come first.

    size_t _next = 0;
};

}  // namespace fernwick
