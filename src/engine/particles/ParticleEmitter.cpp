#include "engine/particles/ParticleEmitter.h"

#include "engine/base/Noise.h"

namespace engine {
namespace {

constexpr Vec3 Gravity{0, -9.81f, 0};
constexpr float MinDuration = 0.01f;
constexpr float PrewarmStep = 0.05f;
constexpr float SurfaceGap = 0.005f;      // Keeps the next trace from starting inside what was hit.
constexpr float TeleportDistance = 2.0f;  // A longer move in one step leaves no trail.
/// Slower than this as it comes off a surface that holds it up, a particle would only hop a few millimetres and fall
/// back, over and over, for the rest of its life: a crumb on a table, a splinter on the floor. Metres a second: a hop
/// of under five millimetres, and what a fall from the surface's gap gives back in a step of a thirtieth of a second.
constexpr float RestingSpeed = 0.3f;
/// How steep that surface may be, as the cosine of its slope: a crumb does not stay on a wall.
constexpr float FlattestToRestOn = 0.7f;

}  // namespace

void ParticleEmitter::Reserve(bool traced) {
    _particles.reserve(static_cast<size_t>(_settings.MostAlive()));
    if (traced) _starts.reserve(static_cast<size_t>(_settings.MostAlive()));
}

void ParticleEmitter::Restart() {
    _emitting = true;
    _time = -_settings.delay;
    _owed = 0;
    _needsPrewarm = _settings.prewarm > 0 && _particles.empty();
    _lastPosition.reset();
}

void ParticleEmitter::Clear() {
    _particles.clear();
    _requested = 0;
}

void ParticleEmitter::Step(float deltaTime, const EmitterContext& context) {
    if (std::exchange(_needsPrewarm, false)) {
        for (float time = 0; time < _settings.prewarm; time += PrewarmStep) Step(PrewarmStep, context);
    }
    const Frame frame = MakeFrame(deltaTime, context);
    _lastPosition = PositionOf(context.localToWorld);
    Simulate(frame);
    BearAtOnce(std::exchange(_requested, 0), frame);
    if (_emitting) RunClock(frame);
}

ParticleEmitter::Frame ParticleEmitter::MakeFrame(float deltaTime, const EmitterContext& context) const {
    Frame frame{context, deltaTime};
    const Vec3 position = PositionOf(context.localToWorld);
    Vec3 travel = position - _lastPosition.value_or(position);
    if (Length(travel) > TeleportDistance) travel = Vector::Zero;
    frame.worldTravel = Length(travel);

    if (_settings.space == ParticleSpace::World) {
        frame.fromLocal = context.localToWorld;
        frame.origin = position;
        frame.travel = travel;
        frame.scale = MaxComponent(Abs(ScaleOf(context.localToWorld)));
    } else {
        frame.fromWorld = Inverse(context.localToWorld);
    }
    frame.axis = Normalized(TransformVector(frame.fromLocal, _settings.direction));
    frame.gravity = TransformVector(frame.fromWorld, Gravity * _settings.gravity);
    if (const std::optional<EmitterObstacle>& obstacle = context.obstacle) {
        frame.obstacle =
            EmitterObstacle{TransformPoint(frame.fromWorld, obstacle->point),
                            Normalized(TransformVector(frame.fromWorld, obstacle->normal)), obstacle->radius};
    }
    return frame;
}

void ParticleEmitter::Simulate(const Frame& frame) {
    if (frame.context.trace) return SimulateTraced(frame);
    for (Particle& particle : _particles) {
        if (particle.resting) {
            particle.age += frame.deltaTime;
            continue;
        }
        const Vec3 from = particle.position;
        Move(particle, frame.deltaTime, frame);
        Hit(particle, from, frame);
    }
    // Not by swapping with the last: particles that overlap would flicker as their drawing order changed.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// All move first and then trace their ways, each as it would have right after its move: a particle's move reads nothing
// of the others. So whoever traces may look round once for all of the ways.
void ParticleEmitter::SimulateTraced(const Frame& frame) {
    _starts.clear();
    Bounds ways;
    for (Particle& particle : _particles) {
        if (particle.resting) {
            particle.age += frame.deltaTime;
            continue;
        }
        const Vec3 from = particle.position;
        Move(particle, frame.deltaTime, frame);
        if (_starts.empty()) ways = Bounds{from};
        ways.Encapsulate(from);
        ways.Encapsulate(particle.position);
        _starts.push_back(from);
    }
    if (!_starts.empty()) {
        if (frame.context.survey) {
            const bool inWorld = _settings.space == ParticleSpace::World;
            frame.context.survey(inWorld ? ways : ways.Transformed(frame.context.localToWorld));
        }
        // A particle lies down only in its own trace, so those resting now are those that rested before the step.
        const Vec3* from = _starts.data();
        for (Particle& particle : _particles) {
            if (!particle.resting) Hit(particle, *from++, frame);
        }
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEmitter::Move(Particle& particle, float deltaTime, const Frame& frame) const {
    Vec3 acceleration = frame.gravity;
    if (_settings.attraction != 0) acceleration += Direction(particle.position, frame.origin) * _settings.attraction;

    const Vec3 before = particle.velocity;
    particle.velocity = (before + acceleration * deltaTime) / (1 + _settings.drag * deltaTime);
    particle.position += (before + particle.velocity) * (deltaTime / 2);

    if (_settings.turbulence != 0) {
        const Vec3 drift = NoiseVector(particle.age * _settings.turbulenceFrequency, particle.drift);
        particle.position += drift * (_settings.turbulence * frame.scale * deltaTime);
    }
    if (_settings.swirl != 0) {
        const Quat turn = AngleAxis(_settings.swirl * deltaTime, frame.axis);
        particle.position = frame.origin + turn * (particle.position - frame.origin);
        particle.velocity = turn * particle.velocity;
    }
    particle.rotation += particle.spin * deltaTime;
    particle.age += deltaTime;
}

void ParticleEmitter::Hit(Particle& particle, Vec3 from, const Frame& frame) const {
    if (frame.context.trace) return Collide(particle, from, frame);
    if (frame.obstacle) Meet(particle, from, *frame.obstacle);
}

void ParticleEmitter::Collide(Particle& particle, Vec3 from, const Frame& frame) const {
    const Mat4 toWorld = _settings.space == ParticleSpace::World ? Mat4() : frame.context.localToWorld;
    const std::optional<Ray> hit =
        frame.context.trace(TransformPoint(toWorld, from), TransformPoint(toWorld, particle.position),
                            TransformVector(toWorld, particle.velocity));
    if (!hit) return;
    const Vec3 normal = Normalized(TransformVector(frame.fromWorld, hit->direction));
    Land(particle, TransformPoint(frame.fromWorld, hit->PointAt(SurfaceGap)), normal, Vector::Zero);
    // Each of those hops would be traced against the scenery in every frame; it lies where it came to rest instead, as
    // the surface's friction would soon have it. Only in the world's space: one in its emitter's goes where that goes.
    if (_settings.space == ParticleSpace::World && LiesStill(particle, normal, frame)) {
        particle.resting = true;
        particle.velocity = Vector::Zero;
        particle.spin = 0;
    }
}

bool ParticleEmitter::LiesStill(const Particle& particle, Vec3 normal, const Frame& frame) const {
    const float pull = Length(frame.gravity);
    if (pull <= 0 || particle.age >= particle.lifetime) return false;
    return Dot(normal, -frame.gravity / pull) >= FlattestToRestOn &&
           LengthSquared(particle.velocity) < RestingSpeed * RestingSpeed;
}

// Only a particle that comes from in front of the disc and passes through it meets it: one already behind it, or one
// that crosses its plane beyond its edge, goes on as if nothing were there.
void ParticleEmitter::Meet(Particle& particle, Vec3 from, const EmitterObstacle& obstacle) const {
    const float before = Dot(from - obstacle.point, obstacle.normal);
    const float after = Dot(particle.position - obstacle.point, obstacle.normal);
    if (before < 0 || after > 0 || before <= after) return;
    const Vec3 crossing = Lerp(from, particle.position, before / (before - after));
    const Vec3 across = crossing - obstacle.point;
    if (LengthSquared(across) > obstacle.radius * obstacle.radius) return;
    // One that arrives at the very middle fans out to a side of its own.
    const float offCentre = Length(across);
    const Vec3 outwards = offCentre > SurfaceGap
                              ? across / offCentre
                              : AngleAxis(particle.seed * 2 * Pi, obstacle.normal) * Perpendicular(obstacle.normal);
    Land(particle, crossing + obstacle.normal * SurfaceGap, obstacle.normal, outwards);
}

// Some of what a particle had into the surface may turn outwards along it, as a flame fans out over a wall.
void ParticleEmitter::Land(Particle& particle, Vec3 position, Vec3 normal, Vec3 outwards) const {
    const float into = -Dot(particle.velocity, normal);
    const Vec3 inwards = normal * -into;
    particle.position = position;
    particle.velocity = (particle.velocity - inwards) * (1 - _settings.friction) - inwards * _settings.bounce;
    if (_settings.spread != 0 && into > 0) particle.velocity += outwards * (into * _settings.spread);
    particle.spin *= 1 - _settings.friction;
    if (_settings.dieOnImpact) particle.age = particle.lifetime;
}

void ParticleEmitter::RunClock(const Frame& frame) {
    const float duration = Max(_settings.duration, MinDuration);
    float end = _time + frame.deltaTime;
    const float emittingTime = (_settings.loop ? end : Min(end, duration)) - Max(_time, 0);
    if (emittingTime > 0) Stream(_settings.rate * emittingTime + _settings.ratePerMetre * frame.worldTravel, frame);

    for (; end >= duration; end -= duration) {
        FireBursts(_time, duration, frame);
        _time = 0;
        if (!_settings.loop) return StopEmitting();
    }
    FireBursts(_time, end, frame);
    _time = end;
}

void ParticleEmitter::FireBursts(float from, float to, const Frame& frame) {
    for (const ParticleBurst& burst : _settings.bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const float time = burst.time + cycle * burst.interval;
            if (time >= to) break;
            if (time >= from) BearAtOnce(RoundToInt(burst.count.Draw(_random)), frame);
        }
    }
}

// Each particle is born at its own moment within the step, or a fast jet would come out in clumps.
void ParticleEmitter::Stream(float amount, const Frame& frame) {
    if (!(amount > 0)) return;
    _owed += amount;
    while (_owed >= 1 && Room() > 0) {
        _owed -= 1;
        Bear(_owed / amount, frame);
    }
    _owed -= std::floor(_owed);
}

void ParticleEmitter::BearAtOnce(int count, const Frame& frame) {
    for (count = Min(count, Room()); count > 0; --count) Bear(0, frame);
}

void ParticleEmitter::Bear(float stepsAgo, const Frame& frame) {
    const Ray start = DrawStart(frame);
    Particle& particle = _particles.emplace_back();
    particle.position = start.origin - frame.travel * stepsAgo;
    particle.velocity = start.direction * (_settings.speed.Draw(_random) * frame.scale);
    if (frame.deltaTime > 0) particle.velocity += frame.travel * (_settings.inheritVelocity / frame.deltaTime);
    particle.axis = frame.axis;
    particle.color = _settings.colors.empty() ? _settings.color : _settings.color * _random.Pick(_settings.colors);
    particle.size = _settings.size.Draw(_random) * frame.scale;
    particle.rotation = _settings.rotation.Draw(_random);
    particle.spin = _settings.spin.Draw(_random);
    particle.lifetime = Max(_settings.lifetime.Draw(_random), MinDuration);
    particle.seed = _random.Value();
    particle.drift = NoiseSeedOf(particle.seed * 100);

    if (stepsAgo > 0) {
        const Vec3 from = particle.position;
        Move(particle, stepsAgo * frame.deltaTime, frame);
        Hit(particle, from, frame);
    }
}

Ray ParticleEmitter::DrawStart(const Frame& frame) {
    const auto transformed = [](const Mat4& matrix, const Ray& ray) {
        return Ray{TransformPoint(matrix, ray.origin), Normalized(TransformVector(matrix, ray.direction))};
    };
    const auto acrossAxis = [&](Vec2 point) { return LookRotation(_settings.direction) * Vec3(point, 0); };
    const auto alongAxis = [&] { return _random.InsideCone(_settings.direction, _settings.angle); };

    Ray start;
    switch (_settings.shape) {
        case EmitterShape::Cone:
            start = {acrossAxis(_random.InsideUnitCircle()) * _settings.radius, alongAxis()};
            break;
        case EmitterShape::Box: start = {_random.Range(-_settings.box, _settings.box) / 2.0f, alongAxis()}; break;
        case EmitterShape::Circle:
            start.direction = acrossAxis(_random.OnUnitCircle());
            start.origin = start.direction * _settings.radius;
            break;
        case EmitterShape::Mesh:
            if (const EmitterSurface* surface = frame.context.surface; surface && !surface->IsEmpty()) {
                return transformed(frame.fromWorld * frame.context.surfaceToWorld, surface->Draw(_random));
            }
            [[fallthrough]];
        case EmitterShape::Sphere:
            start.direction = _random.OnUnitSphere();
            start.origin = start.direction * (_settings.radius * std::cbrt(_random.Value()));
            break;
    }
    return transformed(frame.fromLocal, start);
}

}  // namespace engine
