/*
 * Runs the squatting mess as one routine: reserve a stain, walk onto it, squat, let the pile grow
 * under the hint, stand up and move on. The shared base handles stain, hint and walk, while this
 * class adds the squatting clips and the particle effect. That effect is taken from the pool on
 * first use and kept for later runs. OnEndState stops it and has the base undo the rest, however
 * far the run got.
 */
#include "game/guests/messes/ActorStartShitState.h"

#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;

}  // namespace

void ActorStartShitState::Describe(Schema<ActorStartShitState>& schema) {
    schema.Extends<ActorStainStateBase>().Field("shitFxPoint", &ActorStartShitState::_shitFxPoint);
}

void ActorStartShitState::Inject(Container& services) {
    ActorStainStateBase::Inject(services);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void ActorStartShitState::OnInitializeState() {
    if (_objectPooler) _vomitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorShitFx);
    if (_vomitFxPool && _shitFxPoint) _vomitFxPool->MakeRoomBelow(*_shitFxPoint);
}

// Holds the caller until the clip's time is up. The squatting loop goes through plain CrossFade
// instead, because the pile has to grow while it plays.
Routine ActorStartShitState::PlayAndWait(int32_t state) {
    CrossFade(state);
    co_await Seconds(_animatorModule->GetStateDuration(state, Crossfade));
}

Routine ActorStartShitState::StepByStep() {
    co_await NextFrame();
    if (!TakeStain(DirtType::Shit)) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // It squats right over the spot.
    co_await WalkTo(_targetDirt->Owner(), 0);
    co_await PlayAndWait(States::SIT_TO_SQUAT_POOP);

    if (_voice) _voice->PlayManagedVoiceline(VoicelineType::Pooping);
    if (_vomitFxPool && _shitFxPoint) {
        if (!_shitFx) {
            _shitFx = _vomitFxPool->GetParticle();
            _shitFx->Owner().SetParent(_shitFxPoint.Get(), Keep::WorldPose);
            _shitFx->Owner().SetPosition(_shitFxPoint->Position());
            _shitFx->Owner().SetRotation(_shitFxPoint->Rotation());
        }
        _shitFx->Play();
    }
    CrossFade(States::SQUAT_POOP);
    // One copy paces both the growth and the countdown, so the pile and the marker finish
    // together.
    const float duration = _animationDuration;
    // Has to come before StartGrowing, which needs the full size that this returns.
    const Vec3 fullScale = SpawnShrunk();
    StartGrowing(fullScale, duration);
    StartHint();
    co_await CountDown(duration);

    StopFx();
    FinishHint();
    co_await PlayAndWait(States::SQUAT_POOP_TO_STAY);
    _worldPoints->ReleasePoint(*_actorKorral);
    CrossFade(States::STRAFE);
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

void ActorStartShitState::StopFx() {
    // Null as long as no run has got as far as taking an effect.
    if (_shitFx) _shitFx->Stop();
}

void ActorStartShitState::OnEndState() {
    EndRun();
    // The same puff plays again next time, for as long as it lasts.
    StopFx();
}

}  // namespace fernwick
