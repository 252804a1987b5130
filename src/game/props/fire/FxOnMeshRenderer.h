#pragma once

#include "game/core/Game.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

/// On a pooled effect that can burn over a thing's surface: its systems emit from a mesh at a steady rate.
class FxOnMeshRenderer final : public Component {
public:
    static void Describe(Schema<FxOnMeshRenderer>& schema) { schema.NoSettings(); }

    void ApplyFxData(MeshRenderer& meshRenderer, float emissionRate);

private:
    void Awake() override;

    std::vector<Ref<ParticleSystem>> _particleSystems;
};

}  // namespace fernwick
