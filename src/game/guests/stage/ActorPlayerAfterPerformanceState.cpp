#include "game/guests/stage/ActorPlayerAfterPerformanceState.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/stage/ActorPlayerPerformanceReactionState.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"

namespace fernwick {

void ActorPlayerAfterPerformanceState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator);
    // A guest away from the club, as in a test of its routine, has no stage to come back from.
    _performanceLogic = services.TryResolve<PlayerPerformanceReactionLogic>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _headIKModule = services.TryResolve<HeadIKModule>();
}

// Every guest has the audience's states, but they are not where it lives: the start point that the base keeps for the
// return states stays that of the guest's own states.
void ActorPlayerAfterPerformanceState::OnInitializeState() {
    const Ref<SceneObject> startPoint = _actor->GetTemp(ActorTempValues::StartPoint);
    IdleStateBase::OnInitializeState();
    _actor->SetTemp(ActorTempValues::StartPoint, startPoint);
    movePoint = SceneObject::Create(fmt::format("{} move point before performance", _actor->Owner().Name()));
    if (const Ref<Camera> camera = Camera::Main()) _playerCamera = camera->Owner();
}

Routine ActorPlayerAfterPerformanceState::StepByStep() {
    Actor& actor = *_actor;
    const PlayerPerformanceReactionLogic::PerformedActor* record =
        _performanceLogic ? _performanceLogic->TryGetPerformanceDataForActor(actor) : nullptr;
    if (!record) {
        // Nobody remembers where it stood: it goes on with its evening from here rather than stand about for good.
        OnStateCompleted(actor);
        StateMachine()->CurrentActicityState();
        co_return;
    }
    SetLookWeights(_headIKModule.Get(), 0.5f, 0.5f);
    const auto* players = _eyeTargets ? _eyeTargets->GetEyeTargetsByType(EyeTargetType::Player) : nullptr;
    if (_attentionModule && players && !players->empty()) {
        _attentionModule->LockTarget(players->front());
    } else if (_headIKModule && _playerCamera) {
        if (_attentionModule) _attentionModule->SetEnabled(false);
        _headIKModule->SetTarget(_playerCamera);
    }
    movePoint->SetWorldPose(record->poseBeforeAffect);
    const Ref<ActorPlayerPerformanceReactionState> reaction = record->actorPlayerPerformanceReactionState;
    if (!reaction || !reaction->IsPreviousStateSit()) {
        // Hemmed in on the way back, it takes its evening up again from where it is kept.
        co_await WalkOrGiveUp(_locomotionAnimator,
                              _locomotionAnimator->MoveTo(*movePoint, LocomotionType::Default, PathfindingType::OnStart,
                                                          true, false, -1, true));
        _locomotionAnimator->Stop();
    }
    OnStateCompleted(actor);
    Log::Info("{} after performance callback", actor.Owner().Name());
    StateMachine()->CurrentActicityState();
}

void ActorPlayerAfterPerformanceState::OnEndState() {
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
    SetLookWeights(_headIKModule.Get(), -1, -1);
    if (_attentionModule) {
        _attentionModule->UnlockTarget();
        _attentionModule->SetEnabled(true);
    }
    IdleStateBase::OnEndState();
}

}  // namespace fernwick
