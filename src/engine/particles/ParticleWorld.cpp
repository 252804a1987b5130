#include "engine/particles/ParticleWorld.h"

#include "engine/physics/Physics.h"
#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// More systems than a busy evening plays at once: the candles, the fires and a round of shots. Room for them from the
/// start keeps a shot or a splash from taking memory the first time the list would have grown.
constexpr size_t MostPlayingAtOnce = 256;

}  // namespace

ParticleWorld::ParticleWorld()
    : _quad(Assets::Load<Mesh>("primitives#quad")),
      _spriteMaterial(Assets::Load<Material>("materials/particle")),
      _meshMaterial(Assets::Load<Material>("materials/particle_mesh")) {
    _playing.reserve(MostPlayingAtOnce);
    FrameLoop::Insert(Phase::FrameEnd, "Particles", this, &ParticleWorld::Step);
}

std::vector<DrawInstance>& ParticleWorld::Scratch() {
    _scratch.clear();
    return _scratch;
}

std::optional<Ray> ParticleWorld::LookAlong(const Ray& ray, float distance, LayerMask mask) {
    const bool same = _lastLook.frame == Time::FrameCount() && _lastLook.ray.origin == ray.origin &&
                      _lastLook.ray.direction == ray.direction && _lastLook.distance == distance &&
                      _lastLook.mask == mask;
    if (same) {
        // The query would have brought the physics world up to date, and the next step rests on when that happens.
        Physics::SyncTransforms();
        return _lastLook.met;
    }
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, distance, {mask, Triggers::Ignore});
    _lastLook = {Time::FrameCount(), ray, distance, mask,
                 hit ? std::optional(Ray{hit->point, hit->normal}) : std::nullopt};
    return _lastLook.met;
}

// By index, because a callback may start further systems.
void ParticleWorld::Step() {
    for (size_t i = 0; i < _playing.size(); ++i) {
        ParticleSystem* system = _playing[i];
        if (system && system->_playing) system->Step();
        if (!system || system->_playing) continue;
        system->_listed = false;
        _playing[i] = nullptr;
    }
    std::erase(_playing, nullptr);
}

}  // namespace engine
