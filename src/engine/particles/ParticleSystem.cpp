#include "engine/particles/ParticleSystem.h"

#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace engine {
namespace {

/// Frames that an effect out of view takes in one step: its particles then move, age and die in larger steps, which
/// nobody sees, and it ends at most this many frames less one after it would have.
constexpr int OutOfSightStride = 4;

/// Visits the systems on an object and on the active ones below it, until the visitor returns true.
template <class Visitor>
bool AnyAtOrBelow(const SceneObject& object, Visitor& visit) {
    for (Component* component : object.Components()) {
        if (auto* system = Cast<ParticleSystem>(component); system && visit(*system)) return true;
    }
    return std::ranges::any_of(object.Children(),
                               [&](SceneObject* child) { return child->IsActive() && AnyAtOrBelow(*child, visit); });
}

}  // namespace

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Extends<ParticleSettings>()
        .Extends<ParticleLook>()
        .Extends<Renderer>()
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("unscaledTime", &ParticleSystem::_unscaledTime)
        .Field("stopAction", &ParticleSystem::_stopAction)
        .Field("collidesWith", &ParticleSystem::_collidesWith)
        .Field("collisionRay", &ParticleSystem::_collisionRay)
        .Field("collisionRadius", &ParticleSystem::_collisionRadius)
        .Field("shapeRenderer", &ParticleSystem::_shapeRenderer)
        .Field("onStopped", &ParticleSystem::OnStopped);
}

void ParticleSystem::Awake() {
    const uint64_t seed = GetSystem<ParticleWorld>().NextSeed();
    _emitter.Seed(seed);
    _strideOffset = static_cast<int>(seed % OutOfSightStride);
    Prepare();
}

void ParticleSystem::Prepare() {
    if (!SharedMaterial()) SetSharedMaterial(GetSystem<ParticleWorld>().DefaultMaterial(mesh != nullptr));
    _emitter.Reserve(!_collidesWith.IsEmpty() && !(_collisionRay > 0));
    // The surface of the mesh that it emits from is laid out now too, rather than in the frame where it first plays.
    if (const Mesh* source = _shapeRenderer ? _shapeRenderer->SharedMesh().get() : _shapeMesh.get()) {
        RebuildSurface(source->Contents());
        _surfaceVersion = source->Version();
    }
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    StopAndClear(Children::Skip);
    SetPlaying(false);
}

void ParticleSystem::SetShapeRenderer(MeshRenderer* renderer) {
    _shapeRenderer = renderer;
    shape = EmitterShape::Mesh;
}

void ParticleSystem::SetShapeMesh(Asset<Mesh> surface) {
    SetShapeRenderer(nullptr);
    _shapeMesh = std::move(surface);
}

template <class Action>
void ParticleSystem::ForEach(Children children, Action action) {
    if (children == Children::Skip) return action(*this);
    const auto visit = [&](ParticleSystem& system) {
        action(system);
        return false;
    };
    AnyAtOrBelow(Owner(), visit);
}

void ParticleSystem::Play(Children children) {
    ForEach(children, [](ParticleSystem& system) {
        if (!system.IsEnabled() || !system.Owner().IsActive() || (system.loop && system.IsEmitting())) return;
        system._emitter.Restart();
        system._playedFrame = Time::FrameCount();
        system.SetPlaying(true);
    });
}

void ParticleSystem::Stop(Children children) {
    ForEach(children, [](ParticleSystem& system) { system._emitter.StopEmitting(); });
}

void ParticleSystem::Clear(Children children) {
    ForEach(children, [](ParticleSystem& system) {
        system._emitter.Clear();
        system._unsteppedSeconds = 0;
    });
}

void ParticleSystem::StopAndClear(Children children) {
    Stop(children);
    Clear(children);
}

void ParticleSystem::Emit(int count) {
    if (!IsEnabled() || !Owner().IsActive()) return;
    _emitter.Emit(count);
    _playedFrame = Time::FrameCount();
    SetPlaying(true);
}

bool ParticleSystem::IsAlive(Children children) const {
    const auto isAlive = [](const ParticleSystem& system) { return system._emitter.IsAlive(); };
    return isAlive(*this) || (children == Children::Include && AnyAtOrBelow(Owner(), isAlive));
}

// The renderer is known to the cameras only while it plays: a club holds hundreds of idle effects.
void ParticleSystem::SetPlaying(bool playing) {
    if (std::exchange(_playing, playing) == playing) return;
    _unsteppedSeconds = 0;
    if (!playing) return Renderer::OnDisable();
    Renderer::OnEnable();
    if (!std::exchange(_listed, true)) GetSystem<ParticleWorld>().Add(*this);
}

void ParticleSystem::Step() {
    // It may have been played before it was enabled, and then switched off without ever hearing of it.
    if (!IsActiveAndEnabled()) return OnDisable();

    _unsteppedSeconds += _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (IsOutOfSight() && (Time::FrameCount() + _strideOffset) % OutOfSightStride != 0) return;
    _emitter.Step(std::exchange(_unsteppedSeconds, 0.0f), MakeContext());
    MeasureBounds();
    for (const ParticleCollision& collision : _collisions) OnCollision(collision);
    _collisions.clear();
    if (_playing && !IsAlive()) Finish();
}

bool ParticleSystem::IsOutOfSight() const {
    // One played again may be somewhere else by now, and its first particles must show in the frame they are born.
    return !IsVisible() && VisibilityFrame() > _playedFrame && VisibilityFrame() >= Time::FrameCount() - 1 &&
           ParticleCount() > 0 && !OnCollision.HasListeners();
}

EmitterContext ParticleSystem::MakeContext() {
    EmitterContext context{Owner().LocalToWorld()};
    if (!_collidesWith.IsEmpty() && _collisionRay > 0) {
        context.obstacle = LookAhead();
    } else if (!_collidesWith.IsEmpty()) {
        context.trace = [this](auto... flight) { return Trace(flight...); };
        context.survey = [this](const Bounds& ways) {
            GetSystem<ParticleWorld>().Nearby().Gather(ways, {_collidesWith, Triggers::Ignore});
        };
    }
    if (const Mesh* source = _shapeRenderer ? _shapeRenderer->SharedMesh().get() : _shapeMesh.get()) {
        if (!_surface || _surfaceVersion != source->Version()) RebuildSurface(source->Contents());
        _surfaceVersion = source->Version();
        context.surface = &*_surface;
        context.surfaceToWorld = (_shapeRenderer ? _shapeRenderer->Owner() : Owner()).LocalToWorld();
    }
    return context;
}

// A mesh that moves, such as a stream of water, changes every frame: its copies are kept and written over.
void ParticleSystem::RebuildSurface(const MeshData& mesh) {
    mesh.ReadVec3(VertexAttribute::Position, _surfacePositions);
    _surfaceIndices.resize(mesh.IndexCount());
    for (int i = 0; i < mesh.IndexCount(); ++i) _surfaceIndices[i] = mesh.Index(i);
    if (_surface) {
        _surface->Rebuild(_surfacePositions, _surfaceIndices);
    } else {
        _surface.emplace(_surfacePositions, _surfaceIndices);
    }
}

std::optional<Ray> ParticleSystem::Trace(Vec3 from, Vec3 to, Vec3 velocity) {
    if (Approximately(from, to)) return std::nullopt;
    const std::optional<RaycastHit> hit =
        GetSystem<ParticleWorld>().Nearby().Linecast(from, to, {_collidesWith, Triggers::Ignore});
    if (!hit) return std::nullopt;
    if (OnCollision.HasListeners()) _collisions.push_back({hit->point, hit->normal, velocity, hit->collider});
    return Ray{hit->point, hit->normal};
}

std::optional<EmitterObstacle> ParticleSystem::LookAhead() const {
    const Mat4 toWorld = Owner().LocalToWorld();
    const float scale = MaxComponent(Abs(ScaleOf(toWorld)));
    const Ray ray{PositionOf(toWorld), Normalized(TransformVector(toWorld, direction))};
    const std::optional<Ray> hit = GetSystem<ParticleWorld>().LookAlong(ray, _collisionRay * scale, _collidesWith);
    if (!hit) return std::nullopt;
    return EmitterObstacle{hit->origin, hit->direction, _collisionRadius * scale};
}

void ParticleSystem::MeasureBounds() {
    const std::span<const Particle> particles = _emitter.Particles();
    if (particles.empty()) return;
    Vec3 min = particles[0].position, max = min;
    float largest = 0, fastestSqr = 0;
    for (const Particle& particle : particles) {
        min = Min(min, particle.position);
        max = Max(max, particle.position);
        largest = Max(largest, particle.size);
        fastestSqr = Max(fastestSqr, LengthSquared(particle.velocity));
    }
    _bounds = Bounds::FromMinMax(min, max).Padded(Reach(largest, std::sqrt(fastestSqr)));
}

void ParticleSystem::Finish() {
    SetPlaying(false);
    OnStopped();
    if (_playing) return;
    if (_stopAction == StopAction::Deactivate) Owner().SetActive(false);
    if (_stopAction == StopAction::Destroy) Owner().Destroy();
}

Mat4 ParticleSystem::ParticlesToWorld() const {
    return space == ParticleSpace::Local ? Owner().LocalToWorld() : Mat4();
}

Bounds ParticleSystem::WorldBounds() const {
    return _emitter.Particles().empty() ? Bounds{Owner().Position()} : _bounds.Transformed(ParticlesToWorld());
}

// Systems that share a material merge into one draw, so each shape and blend is told to the shader per particle.
void ParticleSystem::Submit(IDrawSink& sink, const RenderView& view) {
    if (_emitter.Particles().empty()) return;
    ParticleWorld& world = GetSystem<ParticleWorld>();
    const Mat4 toWorld = ParticlesToWorld();
    const float scale = MaxComponent(Abs(ScaleOf(toWorld)));

    std::vector<DrawInstance>& instances = world.Scratch();
    for (const Particle& particle : _emitter.Particles()) {
        DrawInstance& instance = instances.emplace_back(Instance(particle, toWorld, scale, view));
        instance.color = instance.color * _tint;
    }
    sink.Draw({.mesh = mesh ? mesh.get() : &world.Quad(),
               .material = SharedMaterial().get(),
               .properties = Properties().IsEmpty() ? nullptr : &Properties(),
               .instances = instances});
}

void ParticleSystem::SubmitAhead(IDrawSink& sink) const {
    static constexpr DrawInstance One;
    ParticleWorld& world = GetSystem<ParticleWorld>();
    // One that has not woken yet has no material unless content gave it one.
    const Material* material = SharedMaterial() ? SharedMaterial().get() : world.DefaultMaterial(mesh != nullptr).get();
    sink.Draw({.mesh = mesh ? mesh.get() : &world.Quad(),
               .material = material,
               .properties = Properties().IsEmpty() ? nullptr : &Properties(),
               .instances = {&One, 1}});
}

}  // namespace engine
