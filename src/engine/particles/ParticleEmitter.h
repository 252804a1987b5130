#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Noise.h"
#include "engine/particles/EmitterSurface.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

/// In the space of its system: the world's, or the emitter's.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 axis;  ///< The emitter's axis at birth: what a flat particle faces.
    Color color;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 0;
    float seed = 0;   ///< In 0..1, to make each look and drift differently.
    NoiseSeed drift;  ///< Its turbulence's lines, from its seed.
    /// Come to lie on something that holds it up: it stays there, and looks for nothing in its way, for the rest of its
    /// life.
    bool resting = false;
};

/// A flat piece of surface that all of an emitter's particles meet, found once a step instead of traced for each
/// particle: a disc of `radius` about `point`, facing along `normal`.
struct EmitterObstacle {
    Vec3 point;
    Vec3 normal = Vector::Up;
    float radius = 0;
};

/// What an emitter needs to know of the world for one step.
struct EmitterContext {
    Mat4 localToWorld;
    const EmitterSurface* surface = nullptr;
    Mat4 surfaceToWorld;
    /// The first surface on the way between two world points, as a point and a normal. Unset, nothing collides.
    std::function<std::optional<Ray>(Vec3 from, Vec3 to, Vec3 velocity)> trace;
    /// Told once a step, before the first trace, of a box in world space that holds every way to be traced in it.
    std::function<void(const Bounds& ways)> survey;
    /// In world space. Met by the particles that do not trace their own way.
    std::optional<EmitterObstacle> obstacle;
};

/// The particles of one effect and the clock that bears them. It knows nothing of scenes or of drawing, and draws from
/// a generator of its own, so that effects never change the course of a game.
class ParticleEmitter {
public:
    /// The settings may change at any time, and must outlive the emitter.
    explicit ParticleEmitter(const ParticleSettings& settings) : _settings(settings) {}

    void Seed(uint64_t seed) { _random.Seed(seed); }
    /// Makes room for as many particles as the settings keep in the air at once, so that none needs new memory as it
    /// plays; and, for one whose particles trace their ways, for where each set out from in a step.
    void Reserve(bool traced = false);

    /// Starts the clock from zero. Particles in the air live on.
    void Restart();
    void StopEmitting() { _emitting = false; }
    void Clear();
    /// Bears particles at the next step, on top of those that the settings ask for.
    void Emit(int count) { _requested += Max(count, 0); }
    void Step(float deltaTime, const EmitterContext& context);

    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || _requested > 0 || !_particles.empty(); }
    std::span<const Particle> Particles() const { return _particles; }

private:
    /// What stays the same for all particles during one step, in the particles' space unless it says otherwise.
    struct Frame {
        const EmitterContext& context;
        float deltaTime = 0;
        Mat4 fromLocal;
        Mat4 fromWorld;
        Vec3 origin;
        Vec3 axis;
        Vec3 gravity;
        Vec3 travel;  ///< The emitter's, since the last step.
        float worldTravel = 0;
        float scale = 1;
        std::optional<EmitterObstacle> obstacle;  ///< In the particles' space.
    };

    Frame MakeFrame(float deltaTime, const EmitterContext& context) const;
    void Simulate(const Frame& frame);
    void SimulateTraced(const Frame& frame);
    void Move(Particle& particle, float deltaTime, const Frame& frame) const;
    void Collide(Particle& particle, Vec3 from, const Frame& frame) const;
    void Meet(Particle& particle, Vec3 from, const EmitterObstacle& obstacle) const;
    void Land(Particle& particle, Vec3 point, Vec3 normal, Vec3 outwards) const;
    bool LiesStill(const Particle& particle, Vec3 normal, const Frame& frame) const;
    /// Its own way, or the obstacle's, or neither.
    void Hit(Particle& particle, Vec3 from, const Frame& frame) const;
    void RunClock(const Frame& frame);
    void FireBursts(float from, float to, const Frame& frame);
    void Stream(float amount, const Frame& frame);
    void BearAtOnce(int count, const Frame& frame);
    void Bear(float stepsAgo, const Frame& frame);
    Ray DrawStart(const Frame& frame);
    int Room() const { return _settings.maxParticles - int(_particles.size()); }

    const ParticleSettings& _settings;
    RandomGenerator _random;
    std::vector<Particle> _particles;
    std::vector<Vec3> _starts;  ///< Of the particles that moved in a traced step, in their order.
    std::optional<Vec3> _lastPosition;
    float _time = 0;
    float _owed = 0;  ///< The fraction of a particle that the rates have asked for so far.
    int _requested = 0;
    bool _emitting = false;
    bool _needsPrewarm = false;
};

}  // namespace engine
