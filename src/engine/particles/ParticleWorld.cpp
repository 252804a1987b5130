#include "engine/particles/ParticleWorld.h"

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/FrameLoop.h"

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
