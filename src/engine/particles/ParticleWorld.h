#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/NearbyColliders.h"
#include "engine/scene/System.h"

namespace engine {

/// Steps the particle systems that are playing, and holds what they share. For this module's own use.
class ParticleWorld final : public System {
public:
    ParticleWorld();

    void Add(ParticleSystem& system) { _playing.push_back(system); }
    uint64_t NextSeed() { return ++_lastSeed; }

    const Mesh& Quad() const { return *_quad; }
    const Asset<Material>& DefaultMaterial(bool forMeshes) const { return forMeshes ? _meshMaterial : _spriteMaterial; }
    /// Empty, and good until it is asked for again.
    std::vector<DrawInstance>& Scratch();
    /// What a system whose particles trace their ways found about them, shared, since the systems step one by one.
    Physics::NearbyColliders& Nearby() { return _nearby; }

private:
    void Step();

    std::vector<Ref<ParticleSystem>> _playing;
    uint64_t _lastSeed = 0;
    Asset<Mesh> _quad;
    Asset<Material> _spriteMaterial;
    Asset<Material> _meshMaterial;
    std::vector<DrawInstance> _scratch;
    Physics::NearbyColliders _nearby;
};

}  // namespace engine
