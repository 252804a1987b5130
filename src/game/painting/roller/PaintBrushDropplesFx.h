#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "game/core/Game.h"

namespace fernwick {

/// The drips of a roller. Each drip that lands leaves a little splash of its colour; the splash ends itself.
class PaintBrushDropplesFx final : public Component {
public:
    static void Describe(Schema<PaintBrushDropplesFx>& schema);

private:
    void Awake() override { _part = GetComponent<ParticleSystem>(); }
    void OnEnable() override;
    void OnParticleCollision(const ParticleCollision& collision);

    Asset<Prefab> _collisionFx;  ///< A particle system.

    Ref<ParticleSystem> _part;
};

}  // namespace fernwick
