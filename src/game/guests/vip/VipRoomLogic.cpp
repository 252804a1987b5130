/*
 * Keeps two flags, one for the dancer's show and one for the guest's seat, and keeps them true to
 * the start and end events of those two states. The guest's state polls CanStartIdleState, which
 * needs both flags. Initialize finds the states and subscribes, and OnDestroy undoes that. When
 * the guest's state ends, the dancer's state machine is moved on as well.
 */
#include "game/guests/vip/VipRoomLogic.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/dancers/ActorStripGirlIdleVipState.h"
#include "game/guests/vip/ActorSitViewerIdleState.h"

namespace fernwick {

void VipRoomLogic::Describe(Schema<VipRoomLogic>& schema) {
    schema.Required("vipPersonActor", &VipRoomLogic::vipPersonActor)
        .Required("vipGirlActor", &VipRoomLogic::vipGirlActor);
}

void VipRoomLogic::Start() { StartRoutine(Initialize()); }

// A frame late, so that both state machines have their states.
Routine VipRoomLogic::Initialize() {
    co_await NextFrame();
    // Leaving early here or below keeps both flags false, so CanStartIdleState stays false and a
    // guest in his seat goes on waiting.
    if (!vipPersonActor || !vipGirlActor || !vipPersonActor->Owner().IsActive() || !vipGirlActor->Owner().IsActive()) {
        co_return;
    }
    _girlStateMachineModule = vipGirlActor->TryGetModule<StateMachineModule>();
    _vipPersonStateMachineModule = vipPersonActor->TryGetModule<StateMachineModule>();
    if (!_girlStateMachineModule || !_vipPersonStateMachineModule) co_return;
    _vipGirlIdleState = _girlStateMachineModule->GetStateById(static_cast<int>(ActorStates::IdleStripDanceVip))
                            .As<ActorStripGirlIdleVipState>();
    _vipPersonIdleState = _vipPersonStateMachineModule->GetStateById(static_cast<int>(ActorStates::IdleSitViewer))
                              .As<ActorSitViewerIdleState>();
    // Either reference is empty when the actor lacks the state or has one of another type under
    // that id.
    if (!_vipGirlIdleState || !_vipPersonIdleState) {
        Log::Error("{}: VipRoomLogic: the dancer needs her VIP show and the guest his seat before her", Owner().Path());
        co_return;
    }
    _vipGirlIdleState->OnStateStarted.Add(this, &VipRoomLogic::OnVipGirlIdleStateStarted);
    _vipGirlIdleState->OnStateEnded.Add(this, &VipRoomLogic::OnVipGirlIdleStateEnded);
    _vipPersonIdleState->OnStateStarted.Add(this, &VipRoomLogic::OnVipPersonIdleStateStarted);
    _vipPersonIdleState->OnStateEnded.Add(this, &VipRoomLogic::OnVipPersonIdleStateEnded);
    isInitialized = true;
    // A state that began before the handlers were added has already raised its event, so the flags
    // are read once from the state machines. From here on the events keep them current.
    isGirlIdleStateActive = _girlStateMachineModule->IsState(ActorStates::IdleStripDanceVip);
    isVipPersonIdleStateActive = _vipPersonStateMachineModule->IsState(ActorStates::IdleSitViewer);
}

void VipRoomLogic::OnVipPersonIdleStateEnded() {
    // Cleared before the dancer is moved on, so the show no longer counts as running while her
    // state changes. She is moved only if she is in that show, as otherwise some unrelated
    // activity of hers would be cut short.
    isVipPersonIdleStateActive = false;
    if (isGirlIdleStateActive && _girlStateMachineModule) _girlStateMachineModule->NextActicityState();
}

void VipRoomLogic::OnDestroy() {
    // The flag is set only after the handlers are added, so without it there is nothing to remove
    // and the state references may be empty.
    if (!isInitialized) return;
    if (_vipGirlIdleState) {
        _vipGirlIdleState->OnStateStarted.Remove(this, &VipRoomLogic::OnVipGirlIdleStateStarted);
        _vipGirlIdleState->OnStateEnded.Remove(this, &VipRoomLogic::OnVipGirlIdleStateEnded);
    }
    if (_vipPersonIdleState) {
        _vipPersonIdleState->OnStateStarted.Remove(this, &VipRoomLogic::OnVipPersonIdleStateStarted);
        _vipPersonIdleState->OnStateEnded.Remove(this, &VipRoomLogic::OnVipPersonIdleStateEnded);
    }
}

void VipRoomLogicInstaller::Describe(Schema<VipRoomLogicInstaller>& schema) {
    schema.Required("vipRoomLogic", &VipRoomLogicInstaller::_vipRoomLogic);
}

// Binding the component lets ActorSitViewerIdleState receive it in its Inject, where it is one of
// the services that state uses without a test.
void VipRoomLogicInstaller::InstallBindings(Container& services) { services.Bind(_vipRoomLogic); }

}  // namespace fernwick
