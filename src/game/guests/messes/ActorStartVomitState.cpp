#include "game/guests/messes/ActorStartVomitState.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float StandOff = 0.5f;  ///< How far short of the stain the guest stops, in metres.
const Vec3 HintOffset{0, 0.3f, 0};

}  // namespace

void ActorStartVomitState::Describe(Schema<ActorStartVomitState>& schema) {
    schema.Extends<StateBase>()
        .Field("vomitFxPoint", &ActorStartVomitState::_vomitFxPoint)
        .Field("animationDuration", &ActorStartVomitState::_animationDuration);
}

void ActorStartVomitState::Inject(Container& services) {
    services.Fill(_actorKorral, _locomotionAnimator, _worldPoints, _dirtsLogic, _animatorModule,
                  _animatorEventListener);
    _objectPooler = services.TryResolve<ObjectPooler>();
    _tutorial = services.TryResolve<ITutorialState>();
    _voice = services.TryResolve<VoicelineModule>();
}

bool ActorStartVomitState::CanEnter() const { return !_tutorial || !_tutorial->IsTutorial(); }

void ActorStartVomitState::OnInitializeState() {
    _movePoint = SceneObject::Create(Owner().Name() + " vomit MovePoint");
    if (_objectPooler) _vomitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorVomitFx);
}

void ActorStartVomitState::OnDestroyState() {}

void ActorStartVomitState::OnDestroy() {
    _scaleTweener.Kill();
    if (_movePoint) _movePoint->Destroy();
}

void ActorStartVomitState::OnStartState() {
    _animatorEventListener->OnUpdatePuke.Add(this, &ActorStartVomitState::OnUpdatePuke);
}

Routine ActorStartVomitState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actorKorral;
    // A spot that another guest is on the way to is theirs.
    _targetDirt = _dirtsLogic->FindUseableDirtForActor(
        actor.MoveableTransform().Position(), DirtType::Vomit,
        [&](const Dirt& dirt) { return !_worldPoints->IsPointBussy(&dirt.Owner()); });
    if (!_targetDirt) {
        StateMachine()->NextActicityState();
        co_return;
    }
    const Ref<SceneObject> point = _worldPoints->TakePoint(actor, _targetDirt->Owner());

    _movePoint->SetPosition(point->Position());
    const Vec3 toStain = point->Position() - _animatorModule->Owner().Position();
    const Vec3 dir = Length(toStain) > 0.00001f ? Normalized(toStain) : Vector::Zero;
    _movePoint->SetPosition(_movePoint->Position() - dir * StandOff);
    _movePoint->SetRotation(LookRotation(dir, Vector::Up));
    co_await _locomotionAnimator->MoveTo(*_movePoint, LocomotionType::Default, PathfindingType::OnStart, true, false,
                                         -1, true);

    _locomotionAnimator->Stop();
    // It groans once the player comes near enough to hear.
    if (_voice) _voice->PlayManagedVoiceline(VoicelineType::Vomiting);
    _animatorModule->CrossFadeInFixedTime(States::PUKE_LONG, Crossfade);
    _dirtsLogic->SpawnDirt(_targetDirt);
    SceneObject& stain = _targetDirt->Owner();
    const Vec3 fullScale = stain.LocalScale();
    stain.SetLocalScale(Vector::Zero);
    _isHintActive = true;
    OnStateStarted(HintSpawnData{*_targetDirt, nullptr, HintOffset, std::nullopt});
    const float duration = _animationDuration;
    _scaleTweener = Tweens::Scale(stain, fullScale, duration);

    for (float remaining = duration; remaining > 0; co_await NextFrame()) {
        remaining -= Time::DeltaTime();
        OnStateUpdated(std::max(0.0f, 1 - remaining / duration));
    }

    OnStateEnded();
    _isHintActive = false;
    _worldPoints->ReleasePoint(actor);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

void ActorStartVomitState::OnUpdatePuke(int pukeState) {
    if (pukeState != 1) {
        StopFx();
        return;
    }
    if (!_vomitFxPool || !_vomitFxPoint) return;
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
    if (_isHintActive) {
        _isHintActive = false;
        OnStateEnded();
    }
    // Cut short, the stain keeps the size it had got to.
    _scaleTweener.Kill();
    _scaleTweener = {};
    _worldPoints->ReleasePoint(*_actorKorral);
    StopFx();
    _vomitFx = nullptr;
    if (_voice) _voice->StopManagedVoiceline();
    _animatorEventListener->OnUpdatePuke.Remove(this, &ActorStartVomitState::OnUpdatePuke);
}

}  // namespace fernwick
