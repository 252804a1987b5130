/*
 * Runs a standing idle in rounds of a random pause, one gesture and a rest, until the quest
 * container has nothing left to give or say. The routine then turns on activity monitoring and
 * moves the state machine on. The idle subscription made at that point outlives this state:
 * OnIdleDetected can fire while another state is current, so it checks the tutorial, mini games
 * and the current state before it switches to nagging.
 */
#include "game/boss/standing/IdleBossStandingState.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/IFightState.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float IdleCrossfade = 0.5f;
constexpr int GestureLayer = 1;

}  // namespace

using Self = IdleBossStandingState;

void IdleBossStandingState::Describe(Schema<IdleBossStandingState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("idleDurationLimits", &Self::_idleDurationLimits)
        .Field("idleAnimations", &Self::_idleAnimations);
}

void IdleBossStandingState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints, _bodyReferencesModule, _minigameActivity);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _questSystem = services.TryResolve<QuestSystem>();
    _questContainerModule = services.TryResolve<QuestContainerModule>();
    _activityMonitor = services.TryResolve<PlayerActivityMonitor>();
}

void IdleBossStandingState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleBossStandingState::OnStartState() {
    // Drawn once on entering the state and shared by all its rounds until the next entry.
    _idleDuration = Random::Range(_idleDurationLimits.x, _idleDurationLimits.y);
    IdleStateBase::OnStartState();
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.2f);
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0);
        _headIKModule->SetHeadWeight(0.5f);
    }
    // Held kinematic only while he stands here; OnEndState turns this off again, just as it
    // releases the point reserved below.
    if (const Ref<RigidBody> body = _bodyReferencesModule->Rigidbody()) body->SetKinematic(true);
    _worldPoints->ReserveLastPoint(*_actor);
}

bool IdleBossStandingState::HasWorkLeft() const {
    // Without a quest container the answer stays true, so the idling loop never ends by itself.
    if (!_questContainerModule) return true;
    return _questContainerModule->HasAvailableQuests() || _questContainerModule->IsCompletionDialogDue() ||
           _questContainerModule->IsShowingCompletionDialog();
}

Routine IdleBossStandingState::StepByStep() {
    for (;;) {
        co_await Seconds(Random::Range(0.f, 3.f));
        float length = 0;
        if (!_idleAnimations.empty()) {
            const int idle = engine::NameHash(Random::Pick(_idleAnimations));
            _animatorModule->CrossFadeInFixedTime(idle, IdleCrossfade, true);
            length = _animatorModule->GetStateDuration(idle, IdleCrossfade);
            // The wait ends one crossfade early, so that the blend back overlaps the gesture's
            // tail: a gesture of 4 seconds waits 3.5. Max keeps a clip shorter than the crossfade
            // from giving a negative wait.
            co_await Seconds(Max(0.f, length - IdleCrossfade));
        }
        _animatorModule->CrossFadeInFixedTime(States::STRAFE, IdleCrossfade);
        // The gesture counts towards the round: with a duration of 8 and a gesture of 4, the rest
        // is 4 seconds. With no gestures the length is 0 and the whole duration is waited.
        co_await Seconds(Max(0.f, _idleDuration - length));
        if (!HasWorkLeft()) break;
    }
    if (_activityMonitor) {
        // The state can be entered again with its old subscription still in place, so that one is
        // removed first; otherwise one detection would call the handler twice.
        _activityMonitor->OnIdleDetected.Remove(this, &IdleBossStandingState::OnIdleDetected);
        _activityMonitor->OnIdleDetected.Add(this, &IdleBossStandingState::OnIdleDetected);
        _activityMonitor->StartMonitoring();
    }
    StateMachine()->NextActicityState();
}

void IdleBossStandingState::OnIdleDetected() {
    if (_questSystem && _questSystem->IsTutorialActive()) return;
    if (_minigameActivity->IsAnyMinigameActive()) return;
    const Ref<StateMachineModule> machine = StateMachine();
    if (!machine || machine->IsCurrentStateHighPriority() || machine->IsInAggroState()) return;
    // His fight state, or a throw in the middle of a fight.
    if (dynamic_cast<IFightState*>(machine->CurrentState().Get())) return;
    machine->ChangeState(ActorStates::ActorBossNag);
}

void IdleBossStandingState::OnDestroyState() {
    // This is the place where the subscription finally ends; OnEndState leaves it alone so that
    // nagging works from later states.
    if (_activityMonitor) _activityMonitor->OnIdleDetected.RemoveAll(this);
}

void IdleBossStandingState::OnEndState() {
    IdleStateBase::OnEndState();
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    if (const Ref<RigidBody> body = _bodyReferencesModule->Rigidbody()) body->SetKinematic(false);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
