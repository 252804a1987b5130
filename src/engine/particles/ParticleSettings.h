#pragma once

#include <vector>

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Random.h"

namespace engine {

class Data;
template <class T>
class Schema;

/// A value drawn anew for each particle. Content writes one number, or `[min, max]`.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange(float constant = 0) : min(constant), max(constant) {}
    constexpr FloatRange(float min, float max) : min(min), max(max) {}

    static FloatRange FromData(const Data& data);

    float Draw(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
    bool operator==(const FloatRange&) const = default;
};

struct ParticleBurst {
    static void Describe(Schema<ParticleBurst>& schema);

    FloatRange count = 10;
    float time = 0;         ///< Seconds into the effect.
    int cycles = 1;         ///< How often it fires, as far as the effect's duration allows.
    float interval = 0.1f;  ///< Seconds between cycles.
};

enum class EmitterShape {
    Cone,    ///< From a disc of `radius`, fanning out by up to `angle` from `direction`.
    Sphere,  ///< From within `radius`, outwards.
    Circle,  ///< From a ring of `radius` about `direction`, outwards.
    Box,     ///< From within `box`, like a cone.
    Mesh,    ///< From the surface of a mesh, along its normals.
};

enum class ParticleSpace {
    World,  ///< Particles stay behind when the emitter moves.
    Local,  ///< Particles ride on the emitter.
};

/// When particles are born, where, and how they move. How they are drawn is in ParticleLook.
struct ParticleSettings {
    static void Describe(Schema<ParticleSettings>& schema);

    /// The most particles that the effect's own rate and bursts keep in the air at once, at most `maxParticles`, for
    /// steps of up to a tenth of a second. Particles asked for one by one, by the metre or by restarting the effect
    /// before the last ones have gone can be more.
    int MostAlive() const;

    float duration = 1;  ///< Seconds of emission, or of one loop.
    bool loop = false;
    float delay = 0;    ///< Seconds between Play and the first particle.
    float prewarm = 0;  ///< Seconds simulated at Play, so that ambient effects start full.
    int maxParticles = 200;
    ParticleSpace space = ParticleSpace::World;

    float rate = 0;          ///< Particles per second.
    float ratePerMetre = 0;  ///< Particles per metre that the emitter moves.
    std::vector<ParticleBurst> bursts;

    EmitterShape shape = EmitterShape::Cone;
    Vec3 direction = Vector::Forward;  ///< The shape's axis, in the emitter's space.
    float angle = 25;                  ///< Degrees.
    float radius = 0;                  ///< Metres.
    Vec3 box = Vector::One;            ///< Metres.

    FloatRange lifetime = 1;    ///< Seconds.
    FloatRange speed = 1;       ///< Metres per second.
    FloatRange size = 0.1f;     ///< Metres across.
    FloatRange rotation = 0;    ///< Degrees.
    FloatRange spin = 0;        ///< Degrees per second.
    Color color;                ///< At birth.
    std::vector<Color> colors;  ///< When given, each particle takes one of them, multiplied by `color`.
    float inheritVelocity = 0;  ///< The share of the emitter's own velocity that particles start with.

    float gravity = 0;              ///< 1 falls like a stone; below 0 rises.
    float drag = 0;                 ///< Per second.
    float attraction = 0;           ///< Metres per second squared, towards the emitter.
    float swirl = 0;                ///< Degrees per second about the shape's axis.
    float turbulence = 0;           ///< Metres per second of aimless drift.
    float turbulenceFrequency = 1;  ///< Changes of drift per second.

    float bounce = 0.3f;    ///< The share of its speed into a surface that a particle keeps.
    float friction = 0.3f;  ///< The share of its speed along a surface that a particle loses.
    /// The share of its speed into a surface that a particle turns outwards along it, away from where the emitter's
    /// own ray met the surface. Only for a surface found by that one ray.
    float spread = 0;
    bool dieOnImpact = false;
};

}  // namespace engine
