#include "game/guests/staff/IdleBarmenState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float BottleSeconds = 0.3f;  ///< For the bottle to pop up or shrink away.
constexpr Vec2 WaitSeconds{3, 5};      ///< Before he juggles.

}  // namespace

void IdleBarmenState::Describe(Schema<IdleBarmenState>& schema) {
    schema.Extends<IdleStateBase>().Required("barmenBottle", &IdleBarmenState::_barmenBottle);
}

void IdleBarmenState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void IdleBarmenState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleBarmenState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0);
    // Back before the last shrink has finished, that shrink must not hide the bottle he now holds.
    _scaleTweener.Kill();
    _barmenBottle->SetActive(true);
    _barmenBottle->SetLocalScale(Vector::Zero);
    _scaleTweener = Tweens::Scale(*_barmenBottle, 1, BottleSeconds);
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine IdleBarmenState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::BARMEN_IDLE, Crossfade);
    SetLookWeights(_headIKModule, 0, 0.5f);
    co_await Seconds(Random::Range(WaitSeconds));
    SetLookWeights(_headIKModule, 0, 0);
    for (const int clip : {States::BARMEN_JUGGLE, States::BARMEN_SHAKE}) {
        _animatorModule->CrossFadeInFixedTime(clip, Crossfade);
        co_await Seconds(_animatorModule->GetStateDuration(clip, Crossfade));
    }
    StateMachine()->NextActicityState();
}

void IdleBarmenState::OnEndState() {
    _scaleTweener.Kill();
    const Ref<SceneObject> bottle = _barmenBottle;
    _scaleTweener = Tweens::Scale(*bottle, 0, BottleSeconds).OnComplete([bottle] {
        if (bottle) bottle->SetActive(false);
    });
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
