#pragma once

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleLook.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class MeshRenderer;

/// Whether a call also goes to the particle systems on the active objects below.
enum class Children { Include, Skip };

/// What becomes of the object once an effect has played out.
enum class StopAction { None, Deactivate, Destroy };

struct ParticleCollision {
    Vec3 point;
    Vec3 normal;
    Vec3 velocity;  ///< Of the particle as it arrived.
    Ref<Collider> collider;
};

/// Emits, moves and draws particles; docs/engine/particles.md lists the settings. Switching it off clears it.
/// While it is not playing it costs nothing, neither in the frame nor in culling.
class ParticleSystem final : public Renderer, private ParticleSettings, private ParticleLook {
public:
    static void Describe(Schema<ParticleSystem>& schema);

    /// Raised when it has stopped emitting and its last particle, and that of every system below it, is gone.
    Event<> OnStopped;
    /// Raised for each particle that hits something on the layers `collidesWith`, when each traces its own way.
    Event<const ParticleCollision&> OnCollision;

    /// Both may be changed at any time.
    ParticleSettings& Settings() { return *this; }
    ParticleLook& Look() { return *this; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    /// Multiplies the colour of all its particles, those in the air too.
    void SetTint(Color tint) { _tint = tint; }
    /// Emits from this renderer's surface from now on.
    void SetShapeRenderer(MeshRenderer* renderer);
    /// The same for a mesh that nothing draws, in this object's space.
    void SetShapeMesh(Asset<Mesh> surface);

    /// Starts from the beginning, unless it is a loop that is emitting already. Particles in the air live on.
    /// The first ones appear at the end of the frame, so it may still be moved after this call.
    void Play(Children children = Children::Include);
    /// Ends the emission, and lets the particles live out their time.
    void Stop(Children children = Children::Include);
    /// Removes the particles, and goes on emitting if it was.
    void Clear(Children children = Children::Include);
    void StopAndClear(Children children = Children::Include);
    /// So many particles more, whether or not it is emitting.
    void Emit(int count);

    /// Chooses its material and makes room for its particles, as it does when it first wakes, so that an effect that
    /// waits switched off in a pool needs no new memory the first time that it plays.
    void Prepare();

    bool IsEmitting() const { return _emitter.IsEmitting(); }
    /// Emitting, or with particles in the air.
    bool IsAlive(Children children = Children::Include) const;
    bool IsPlaying() const { return IsAlive(Children::Skip); }
    int ParticleCount() const { return static_cast<int>(_emitter.Particles().size()); }

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;
    void SubmitAhead(IDrawSink& sink) const override;

private:
    friend class ParticleWorld;
    friend class Schema<ParticleSystem>;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class Action>
    void ForEach(Children children, Action action);
    void SetPlaying(bool playing);
    void Step();
    /// Whether it may take its frames a few at a time: the main camera's last culling, since it last played, found
    /// it out of view with particles in the air, and nobody hears where they land.
    bool IsOutOfSight() const;
    EmitterContext MakeContext();
    void RebuildSurface(const MeshData& mesh);
    std::optional<Ray> Trace(Vec3 from, Vec3 to, Vec3 velocity);
    std::optional<EmitterObstacle> LookAhead() const;
    void MeasureBounds();
    void Finish();
    Mat4 ParticlesToWorld() const;

    bool _playOnAwake = false;  ///< Plays each time that it is switched on.
    bool _unscaledTime = false;
    StopAction _stopAction = StopAction::None;
    LayerMask
        _collidesWith;  ///< A ray for each particle and frame, unless `_collisionRay` is set: keep such systems small.
    /// Metres of a single ray a step along the effect's axis. What it meets on `_collidesWith` is met by all the
    /// particles, as a flat disc of `_collisionRadius` about where it struck: for a jet whose particles go the same
    /// way.
    float _collisionRay = 0;
    float _collisionRadius = 1;
    Ref<MeshRenderer> _shapeRenderer;
    Asset<Mesh> _shapeMesh;

    ParticleEmitter _emitter{*this};
    std::optional<EmitterSurface> _surface;
    std::vector<Vec3> _surfacePositions;
    std::vector<uint32_t> _surfaceIndices;
    uint64_t _surfaceVersion = 0;
    std::vector<ParticleCollision> _collisions;
    Bounds _bounds;  ///< In the particles' space.
    Color _tint;
    int _playedFrame = -1;
    /// Out of sight it steps in the frames whose number gives this remainder, so that effects out of view share the
    /// frames between them rather than all stepping in the same one.
    int _strideOffset = 0;
    float _unsteppedSeconds = 0;  ///< Of the frames out of sight since it last stepped.
    bool _playing = false;        ///< Until `OnStopped`.
    bool _listed = false;
};

}  // namespace engine
