#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

class ParticlesPool;

/// A place on a body where an effect plays over it: the ice bursting off a head, sparks crawling over a hand.
struct BodyFxPoint {
    static void Describe(Schema<BodyFxPoint>& schema);

    Ref<SceneObject> fxPoint;
    float fxScale = 1;
};

/// Plays one of the pool's effects at each point, sized for it and riding on it. With `played`, what it played is
/// added there, to be stopped later.
void PlayAtBodyPoints(ParticlesPool& pool, std::span<const BodyFxPoint> points,
                      std::vector<Ref<ParticleSystem>>* played = nullptr);

/// What a body's renderers wear of their own, kept while another look is laid over them so that it can be taken off.
class BodyLook {
public:
    /// Keeps what these wear now. A renderer that wears the laid-over look keeps what it wore before.
    void Save(std::span<const Ref<Renderer>> renderers);
    /// Every slot but those that wear `except` takes `material`.
    void LayOver(const Asset<Material>& material, const Asset<Material>& except = {});
    /// Each slot wears its own again.
    void TakeOff();
    bool IsLaidOver() const { return _laidOver; }

private:
    std::vector<Ref<Renderer>> _renderers;
    std::vector<std::vector<Asset<Material>>> _own;
    bool _laidOver = false;
};

}  // namespace fernwick
