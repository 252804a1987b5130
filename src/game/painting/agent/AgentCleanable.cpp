/*
 * Tracks how much agent a stain has soaked up and drives its foam and dirty mark from that.
 * UpdateFullness does the work: the first call raises OnStartCleaning, and further agent starts
 * the foam and then lifts the mark. FinalClean closes the stain to more agent until ResetState
 * opens it again.
 */
#include "game/painting/agent/AgentCleanable.h"

#include "engine/physics/Collider.h"
#include "game/painting/progress/IPaintableContainer.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

namespace {
// The foam shows from this much agent, and the mark lifts above the second.
constexpr float FoamFullness = 0.1f;
constexpr float UnmarkFullness = 0.5f;
}  // namespace

void AgentCleanable::Describe(Schema<AgentCleanable>& schema) {
    schema.Field("useParticleFromPool", &AgentCleanable::_useParticleFromPool)
        .Field("fullnessFx", &AgentCleanable::_fullnessFx);
}

Ref<AgentCleanable> AgentCleanable::FindFrom(const Collider& collider) {
    return collider.GetComponentInParent<AgentCleanable>();
}

void AgentCleanable::Inject(Container& services) { services.Fill(_objectPooler); }

void AgentCleanable::Awake() {
    _dirtyCleanable = GetComponent<IDirtyAgentCleanable>();
    if (_dirtyCleanable) _dirtyCleanable->SetDirty(true);
}

void AgentCleanable::Start() {
    if (_useParticleFromPool) _cleanFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::CleanDirtFx);
    // Agent may have come before Start, and foam that is already playing must go on.
    if (_fullnessFx && !_isParticlePlaying) _fullnessFx->Stop();
}

void AgentCleanable::UpdateFullness(float addValue) {
    if (_isFinallyCleaned || IsFull()) return;
    if (!_isStartedCleaning) {
        // Set before the event is raised, so a listener that adds agent does not raise it again.
        _isStartedCleaning = true;
        OnStartCleaning();
    }
    // A stain that was wiped before any agent came would foam for ever: nothing would stop it.
    if (const auto container = _dirtyCleanable.As<IPaintableContainer>(); container && container->IsPainted())
        return FinalClean();
    const float fullness = _fullness + addValue;
    // A negative amount takes agent away, but never below zero.
    if (fullness < 0) {
        _fullness = 0;
        return;
    }
    _fullness = std::min(fullness, 1.0f);
    if (_fullness < FoamFullness) return;
    if (!_isParticlePlaying) StartFoam();
    // The test is strict: at 0.05 nothing shows, at 0.1 the foam starts, at 0.5 the mark is still
    // there, and at 0.6 it is gone.
    if (_fullness > UnmarkFullness && _dirtyCleanable) _dirtyCleanable->SetDirty(false);
}

void AgentCleanable::StartFoam() {
    _isParticlePlaying = true;
    // An effect that is already set wins over the pool.
    if (_useParticleFromPool && !_fullnessFx && _cleanFxPool) {
        ParticleSystem& foam = _cleanFxPool->GetParticle();
        SceneObject& object = foam.Owner();
        // Parent first: the pose and scale set below are relative to the stain.
        object.SetParent(&Owner(), Keep::WorldPose);
        // The emitter's forward points up out of the stain.
        object.SetLocalPose({Vec3(0), Euler(-90, 0, 0)});
        object.SetLocalScale(Vec3(1));
        _fullnessFx = foam;
    }
    if (_fullnessFx) _fullnessFx->Play();
}

void AgentCleanable::StopFoam() {
    if (!_isParticlePlaying) return;
    _isParticlePlaying = false;
    if (_fullnessFx) _fullnessFx->Stop();
    // Letting go of the effect allows the next StartFoam to take one from the pool.
    _fullnessFx = nullptr;
}

void AgentCleanable::FinalClean() {
    _isFinallyCleaned = true;
    StopFoam();
}

void AgentCleanable::ResetState() {
    // The foam has to stop before the stain counts as untouched; with _isStartedCleaning cleared
    // below, the next agent raises OnStartCleaning again.
    StopFoam();
    _fullness = 0;
    _isFinallyCleaned = false;
    _isStartedCleaning = false;
    if (_dirtyCleanable) _dirtyCleanable->SetDirty(true);
}

}  // namespace fernwick
