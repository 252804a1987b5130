#pragma once

#include "engine/assets/Asset.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/pipeline/DrawCall.h"
#include "engine/render/pipeline/RenderView.h"

namespace engine {

/// The shapes that shaders/particle draws without a texture. It knows them by these numbers.
enum class ParticleSprite { Disc, Ring, Star, Droplet, Puff, Square, Glow, Sparkle, Bubble, Heart, Shard };

enum class ParticleFacing {
    Camera,    ///< A billboard, turned by its rotation.
    Velocity,  ///< A billboard whose top trails behind it.
    Flat,      ///< Faces along the emitter's axis: ripples, shock waves, marks on a wall.
    Tumble,    ///< Spins about an axis of its own: confetti, shards, meshes.
};

/// How the particles of one system are drawn.
struct ParticleLook {
    static void Describe(Schema<ParticleLook>& schema);

    ParticleSprite sprite = ParticleSprite::Disc;
    Asset<Mesh> mesh;  ///< Drawn in place of the sprite; `size` scales it.
    ParticleFacing facing = ParticleFacing::Camera;
    float aspect = 1;    ///< Height over width.
    float stretch = 0;   ///< Seconds of its travel that are added to its height.
    float additive = 0;  ///< 0 covers what is behind it; 1 only adds light.

    Curve sizeOverLife;      ///< Over 0..1; multiplies the size.
    Gradient colorOverLife;  ///< Over 0..1; multiplies the colour.
    float fadeIn = 0;        ///< The share of its life in which it appears.
    float fadeOut = 0;       ///< The share of its life in which it vanishes.

    /// `toWorld` and `scale` are those of the particle's space.
    DrawInstance Instance(const Particle& particle, const Mat4& toWorld, float scale, const RenderView& view) const;
    /// How far from its centre a particle of this size and speed can reach, at any age.
    float Reach(float size, float speed) const;
};

}  // namespace engine
