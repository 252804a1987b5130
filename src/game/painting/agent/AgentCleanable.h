#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/core/Game.h"

namespace fernwick {

class IDirtyAgentCleanable;
class ObjectPooler;
class ParticlesPool;

/// A stain that needs cleaning agent before a brush can lift it. It marks its container dirty, soaks up agent, foams,
/// and lets brushes work normally once it is more than half full.
class AgentCleanable final : public Component {
public:
    static void Describe(Schema<AgentCleanable>& schema);

    /// The share of a full soaking that it has had, in 0..1.
    float Fullness() const { return _fullness; }
    bool IsFull() const { return _fullness >= 1; }
    bool IsFinallyCleaned() const { return _isFinallyCleaned; }
    bool IsStartedCleaning() const { return _isStartedCleaning; }
    bool IsFoaming() const { return _isParticlePlaying; }

    void UpdateFullness(float addValue);
    /// The stain has been wiped away: the foam stops, and agent is ignored from now on.
    void FinalClean();
    /// Marks it again, untouched, for a stain that comes back.
    void ResetState();

    /// The first agent has arrived.
    Event<> OnStartCleaning;

    /// The stain's own, or that of the nearest parent that has one.
    static Ref<AgentCleanable> FindFrom(const Collider& collider);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void StartFoam();
    void StopFoam();

    bool _useParticleFromPool = true;  ///< Take the foam from the pool rather than use `fullnessFx` as placed.
    Ref<ParticleSystem> _fullnessFx;

    Ref<ObjectPooler> _objectPooler;

    Ref<IDirtyAgentCleanable> _dirtyCleanable;
    Ref<ParticlesPool> _cleanFxPool;
    float _fullness = 0;
    bool _isFinallyCleaned = false;
    bool _isStartedCleaning = false;
    bool _isParticlePlaying = false;
};

}  // namespace fernwick
