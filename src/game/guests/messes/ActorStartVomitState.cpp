/*
 * Walks the guest to a vomit stain and leaves the growth, hint and departure to the base's
 * MakeStain. The spray runs apart from that routine: animator events reach OnUpdatePuke, which
 * starts or stops the particles in step with the clip. The listener is attached in OnStartState
 * and detached in OnEndState, so the state hears events during its own run.
 */
#include "game/guests/messes/ActorStartVomitState.h"

#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float StandOff = 0.5f;  ///< How far short of the stain the guest stops, in metres.

}  // namespace

void ActorStartVomitState::Describe(Schema<ActorStartVomitState>& schema) {
    schema.Extends<ActorStainStateBase>().Field("vomitFxPoint", &ActorStartVomitState::_vomitFxPoint);
}

void ActorStartVomitState::Inject(Container& services) {
    ActorStainStateBase::Inject(services);
    services.Fill(_animatorEventListener);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void ActorStartVomitState::OnInitializeState() {
    if (_objectPooler) _vomitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorVomitFx);
    if (_vomitFxPool && _vomitFxPoint) _vomitFxPool->MakeRoomBelow(*_vomitFxPoint);
}

void ActorStartVomitState::OnStartState() {
    _animatorEventListener->OnUpdatePuke.Add(this, &ActorStartVomitState::OnUpdatePuke);
}

Routine ActorStartVomitState::StepByStep() {
    co_await NextFrame();
    if (!TakeStain(DirtType::Vomit)) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // The distance is given twice: once to place the walk target, and once for WalkTo, which needs
    // it to lay the stain before a guest that gives up the walk.
    co_await WalkTo(PlaceMovePoint(StandOff, Owner().Name() + " vomit MovePoint"), StandOff);

    // It groans once the player comes near enough to hear.
    if (_voice) _voice->PlayManagedVoiceline(VoicelineType::Vomiting);
    co_await MakeStain(States::PUKE_LONG);
}

void ActorStartVomitState::OnUpdatePuke(int pukeState) {
    // Just the value 1 starts the spray; 0, 2 or any other number stops it.
    if (pukeState != 1) {
        StopFx();
        return;
    }
    if (!_vomitFxPool || !_vomitFxPoint) return;
    // A second start within one run replays the effect already attached instead of taking another
    // from the pool.
    if (!_vomitFx) {
        _vomitFx = _vomitFxPool->GetParticle();
        _vomitFx->Owner().SetParent(_vomitFxPoint.Get(), Keep::WorldPose);
        _vomitFx->Owner().SetPosition(_vomitFxPoint->Position());
        _vomitFx->Owner().SetRotation(_vomitFxPoint->Rotation());
    }
    _vomitFx->Play();
}

void ActorStartVomitState::StopFx() {
    if (_vomitFx) _vomitFx->Stop();
}

void ActorStartVomitState::OnEndState() {
    EndRun();
    StopFx();
    // Cleared after StopFx, which works through this field. The next run then asks the pool for an
    // effect afresh.
    _vomitFx = nullptr;
    _animatorEventListener->OnUpdatePuke.Remove(this, &ActorStartVomitState::OnUpdatePuke);
}

}  // namespace fernwick
