#pragma once

#include "game/visuals/rope/RopeCurves.h"
#include "game/visuals/rope/RopeExtensions.h"
#include "game/visuals/rope/simulation/RopeContacts.h"
#include "game/visuals/rope/simulation/RopeCouplings.h"
#include "game/visuals/rope/simulation/RopeRest.h"

namespace fernwick {

/// A rope, cable or chain, as a row of particles that takes one fixed step in each frame that is not paused, unless
/// it has come to rest and nothing could move it (`RopeRest`).
///
/// From the `TasselManager`'s update until the rope's late update the particles belong to the workers, and the methods
/// that touch them throw `std::invalid_argument`: use them from a pre-processor or a fixed update. An index that is out
/// of range is ignored, or gives zero. So does everything on a rope with fewer than two spawn points.
class Rope final : public Component {
public:
    struct SimulationSettings {
        static void Describe(Schema<SimulationSettings>& schema);

        bool enabled = true;
        float resolution = 10;       ///< Segments to the metre.
        float massPerMeter = 0.2f;   ///< Kilograms; only bodies feel it.
        float stiffness = 1;         ///< The share of a segment's stretch that each pass takes out.
        float energyLoss = 0.0025f;  ///< The share of its speed that a particle loses in each substep.
        float lengthMultiplier = 1;  ///< Above 1 it is longer than it was spawned.
        float gravityMultiplier = 1;
        std::optional<Vec3> gravity;  ///< The world's by default.
        int substeps = 4;
        int solverIterations = 2;  ///< Passes in each substep.
    };

    struct CollisionSettings {
        static void Describe(Schema<CollisionSettings>& schema);

        bool enabled = false;  ///< With the scene's colliders.
        bool influenceRigidbodies = true;
        int stride = 2;  ///< Only one particle in this many collides.
        float friction = 0.1f;
        float collisionMargin = 0.025f;  ///< Metres added to the radius.
        LayerMask ignoreLayers;
        bool selfCollision = true;      ///< Also needed for colliding with other ropes.
        float selfCollisionRadius = 0;  ///< Metres that particles keep between them.
        std::vector<Ref<Rope>> ropesToCollide;
    };

    static void Describe(Schema<Rope>& schema);

    const Measurements& GetMeasurements();
    float Radius() const { return _radius; }
    bool IsChanged() const { return _isChanged; }
    /// True while it has settled and takes no steps, until something could move it.
    bool IsResting() const { return _rest.IsResting(); }
    /// Unguarded, for renderers and their jobs.
    std::span<const Vec3> Points() const { return _nativeRope.positions; }
    void SetActive(bool isActive) { _simulation.enabled = isActive; }

    int GetParticleIndexAt(float distance) { return GetMeasurements().GetParticleIndexAt(distance); }
    /// 0 at the first particle and 1 at the last.
    float GetScalarDistanceAt(int particleIndex);
    Vec3 GetPositionAt(int particleIndex);
    /// The move becomes velocity.
    void SetPositionAt(int particleIndex, Vec3 position);
    Vec3 GetVelocityAt(int particleIndex);
    void SetVelocityAt(int particleIndex, Vec3 velocity);
    float GetMassMultiplierAt(int particleIndex);
    void SetMassMultiplierAt(int particleIndex, float value);
    void SetParticleCollisions(int particleIndex, bool canCollideWithColliders, bool canColliderWithRope);
    RopeCurves::ClosestPoint GetClosestParticle(Vec3 point) {
        return RopeCurves::GetClosestPoint(Particles().positions, point);
    }
    RopeCurves::ClosestPoint GetClosestParticle(const Ray& ray) {
        return RopeCurves::GetClosestPoint(Particles().positions, ray);
    }
    float GetCurrentLength() { return RopeCurves::GetLengthOfCurve(Particles().positions, _isLoop); }
    void ResetToSpawnCurve();

    /// Couples a particle and a body both ways, for one frame.
    void RegisterRigidbodyConnection(int particleIndex, RigidBody& rigidbody, float rigidbodyDamping, Vec3 pointOnBody,
                                     float stiffness);
    void AddRopeJob(IRopeJobAssigner& assigner) { _jobsToAssign.push_back(assigner); }
    /// At the end for an index out of range. The processor is not initialised.
    void InsertRopePreProcessor(IRopeUpdatePreProcessor& processor, int index);

    /// Lengthens the spawn curve by a metre, straight on.
    void PushSpawnPoint();
    /// Never below two points.
    void PopSpawnPoint();

    /// Replaces the rope's object by two copies, cut after this particle. A piece of one particle is not made.
    std::array<Ref<Rope>, 2> SplitAt(int particleIndex);

    /// For the manager: prepares the frame and schedules it after `handle`. Returns the end of the chain.
    JobHandle UpdateRope(JobHandle handle);

private:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool Initialize();
    std::vector<Vec3> WorldSpawnCurve() const;
    NativeRope& Particles();
    bool HasParticle(int index) { return index >= 0 && index < Particles().Count(); }
    float ImpulseScale() const;
    LayerMask CollisionLayers() const { return ~_collisions.ignoreLayers; }
    /// Whether nothing that the rest cannot see, such as another rope, pushes it.
    bool MayRest() const { return _collisions.ropesToCollide.empty(); }
    JobHandle Schedule(JobHandle handle);
    void CompleteFrame();
    Ref<Rope> MakePiece(int first, int last, std::string_view suffix);

    Ref<BaseRopeRenderer> _ropeRenderer;
    float _radius = 0.05f;
    bool _isLoop = false;
    std::vector<Vec3> _spawnPoints;  ///< In its object's space.
    std::vector<Ref<IRopeUpdatePreProcessor>> _ropePreProcessors;
    SimulationSettings _simulation;
    CollisionSettings _collisions;

    NativeRope _nativeRope;
    Measurements _measurements;
    RopeContacts _contacts;
    RopeCouplings _couplings;
    RopeRest _rest;
    std::vector<const NativeRope*> _ropesToCollide;
    std::vector<Ref<IRopeJobAssigner>> _jobsToAssign;
    JobHandle _simulationFrameHandle;
    bool _initialized = false;
    bool _computingSimulationFrame = false;
    bool _simulationDisabledPrevFrame = false;
    bool _isChanged = false;
    bool _wasSplit = false;
};

}  // namespace fernwick
