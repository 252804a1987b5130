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
    /// The first thing on the ray within the distance, as the point struck and its normal. Effects that look along
    /// the same ray in a frame, as a jet and its embers do, ask the physics once: the others take that answer.
    std::optional<Ray> LookAlong(const Ray& ray, float distance, LayerMask mask);

private:
    void Step();

    std::vector<Ref<ParticleSystem>> _playing;
    uint64_t _lastSeed = 0;
    Asset<Mesh> _quad;
    Asset<Material> _spriteMaterial;
    Asset<Material> _meshMaterial;
    std::vector<DrawInstance> _scratch;
    Physics::NearbyColliders _nearby;
    /// The last look of the frame, and what it met.
    struct Look {
        int frame = -1;
        Ray ray;
        float distance = 0;
        LayerMask mask;
        std::optional<Ray> met;
    };
    Look _lastLook;
};

}  // namespace engine
