#include "game/guests/seats/ActorSitdownState.h"

#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/seats/SitPoint.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;  ///< Seconds of each cross-fade.

}  // namespace

void ActorSitdownState::Describe(Schema<ActorSitdownState>& schema) { schema.Extends<StateBase>(); }

void ActorSitdownState::Inject(Container& services) {
    services.Fill(_actor, _animatorModule, _locomotion, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorSitdownState::OnStartState() { SetLookWeights(_headIKModule, 0, 0.3f); }

void ActorSitdownState::OnEndState() {
    SetLookWeights(_headIKModule, -1, -1);
    Tweens::Kill(_animatorModule->Owner());
    _worldPoints->ReleasePoint(*_actor);
}

Routine ActorSitdownState::StepByStep() {
    const Ref<SceneObject> found = FindSeat();
    const Ref<SceneObject> seat = found ? _worldPoints->TakePoint(*_actor, found) : nullptr;
    if (!seat) {
        GiveUp();
        co_return;
    }
    const Ref<SitPoint> sitPoint = seat->GetComponent<SitPoint>();
    if (!sitPoint || !sitPoint->SitEndPoint()) {
        _worldPoints->ReleasePoint(*_actor);
        GiveUp();
        co_return;
    }
    // The stand-up reads these, also when something gets the guest up before it has sat down.
    _actor->SetTemp(ActorTempValues::StandupPoint, seat);
    _actor->SetTemp(ActorTempValues::SitType, SitType());
    co_await _locomotion->MoveTo(*seat, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    _locomotion->Stop();
    co_await SitDown(*sitPoint);
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    StateMachine()->NextActicityState();
}

void ActorSitdownState::GiveUp() { ChangeStateOrGoOn(*StateMachine(), int(ActorStates::ReturnToFirstState)); }

void ActorSitdownState::SlideOnto(const SitPoint& seat, float duration, const Curve* ease) {
    SceneObject& body = _animatorModule->Owner();
    const Ref<SceneObject> end = seat.SitEndPoint();
    const Tween turn = Tweens::Rotate(body, end->Rotation(), duration);
    const Tween move = Tweens::Move(body, end->Position(), duration);
    if (ease && !ease->IsEmpty()) {
        turn.SetEase(*ease);
        move.SetEase(*ease);
    }
}

float ActorSitdownState::Play(int stateHash) {
    _animatorModule->CrossFadeInFixedTime(stateHash, Crossfade, false, -1);
    return _animatorModule->GetStateDuration(stateHash, Crossfade, -1);
}

void ActorSitdownToSofaSideState::Describe(Schema<ActorSitdownToSofaSideState>& schema) {
    schema.Extends<ActorSitdownState>()
        .Field("durationMul", &ActorSitdownToSofaSideState::_durationMul)
        .Field("animationCurveMul", &ActorSitdownToSofaSideState::_animationCurveMul);
}

Ref<SceneObject> ActorSitdownToSofaSideState::FindSeat() {
    float nearest = Infinity;
    return _worldPoints->GetNearestPoint(_animatorModule->Owner().Position(),
                                         _worldPoints->FindTypePoints(WorldPointType::SofaSit), nearest);
}

Routine ActorSitdownToSofaSideState::SitDown(const SitPoint& seat) {
    co_await Seconds(Play(States::STAND_TO_SIT_LEFT1));
    const float duration = Play(States::STAND_TO_SIT_LEFT2);
    SlideOnto(seat, duration * _durationMul, &_animationCurveMul);
    co_await Seconds(duration);
    co_await Seconds(0.1f);
}

Ref<SceneObject> ActorSitdownToVipSofaState::FindSeat() {
    return _worldPoints->GetPointByType(_actor.Get(), WorldPointType::VipSofa);
}

Routine ActorSitdownToVipSofaState::SitDown(const SitPoint& seat) {
    co_await Seconds(Play(States::STAND_TO_SIT_SOFA1));
    SlideOnto(seat, 0.6f);
    co_await Seconds(Play(States::STAND_TO_SIT_SOFA2));
    co_await Seconds(1);
}

}  // namespace fernwick
