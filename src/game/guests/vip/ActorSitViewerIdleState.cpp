/*
 * Plays a seated guest's stay as a watcher who throws money. OnStartState puts the money in his
 * hand, draws the length of the stay and, a frame later, raises OnStateStarted. VipRoomLogic
 * listens to that, and StepByStep idles until it reports that the dancer is at her show too. Only
 * then does OnUpdateState count the stay down while the routine throws. OnEndState gives
 * everything back and raises OnStateEnded last, which sends the dancer on.
 */
#include "game/guests/vip/ActorSitViewerIdleState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/dancers/ViewerMoneyFx.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/vip/VipRoomLogic.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Fade = 0.2f;
// Seconds of idling before each throw, least and most.
constexpr Vec2 ThrowPause{1, 5};

}  // namespace

void ActorSitViewerIdleState::Describe(Schema<ActorSitViewerIdleState>& schema) {
    using Self = ActorSitViewerIdleState;
    // The money spot is the one required field because it is dereferenced untested at the start
    // and the end of the state.
    schema.Extends<IdleStateBase>()
        .Required("moneyPackSpot", &Self::_moneyPackSpot)
        .Field("holdType", &Self::_holdType)
        .Field("idleDurationLimits", &Self::_idleDurationLimits)
        .Field("hidePickupOnExitState", &Self::hidePickupOnExitState);
}

void ActorSitViewerIdleState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_vipRoomLogic, _worldPoints, _animatorModule, _pickupHoldModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
}

// He must be seated already, so a state that sits him down has to come first. This one has no
// sitting down of its own.
bool ActorSitViewerIdleState::CanEnter() const { return _actor->GetTemp(ActorTempValues::IsSeated); }

void ActorSitViewerIdleState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void ActorSitViewerIdleState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0.3f);
    _idleDuration = Random::Range(_idleDurationLimits);
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    _throws = 0;
    if (_animatorEventListener) {
        _animatorEventListener->OnThrowMoneyStart.Add(this, &ActorSitViewerIdleState::OnThrowMoneyStart);
        _animatorEventListener->OnThrowMoneyEnd.Add(this, &ActorSitViewerIdleState::OnThrowMoneyEnd);
    }
    _moneyPack = HeldMoneyPack(_pickupHoldModule->HoldPickupStill(_holdType, *_moneyPackSpot));
    // The countdown stays off until StepByStep sees the show begin, so time spent waiting for the
    // dancer takes nothing from his stay.
    isStateEvaluating = false;
    RestartRoutine(_delayedStart, DelayedOnStartState());
    // The sit-down gave the seat back as it ended; it is his again at once.
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine ActorSitViewerIdleState::DelayedOnStartState() {
    co_await NextFrame();
    OnStateStarted();
}

void ActorSitViewerIdleState::OnUpdateState(float deltaTime) {
    if (isStateEvaluating) _idleDuration -= deltaTime;
}

Routine ActorSitViewerIdleState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::SIT_CALIAN_IDLE, Fade);
    while (!_vipRoomLogic->CanStartIdleState()) co_await NextFrame();
    isStateEvaluating = true;
    // The stay is tested only before a round, and a round once begun is finished. With a stay of
    // 10 seconds and rounds of 6, the second starts at 6 and he leaves at about 12.
    while (_idleDuration > 0) {
        co_await NextFrame();
        _animatorModule->CrossFadeInFixedTime(States::SIT_CALIAN_IDLE, Fade);
        co_await Seconds(Random::Range(ThrowPause));
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::MoneyThrowing);
        const int draw = Random::Range(0, 100);
        // Throws 0 and 1 come up about 30 times in a hundred each, throw 2 about 40. A draw of 45
        // gives 1 and so the second clip. The type is stored before the clip starts because the
        // animator's throw events read it to choose the effect.
        _throwType = draw < 30 ? 0 : draw < 60 ? 1 : 2;
        const int clip = _throwType == 0   ? States::SIT_VIEWER_THROW_MONEY1
                         : _throwType == 1 ? States::SIT_VIEWER_THROW_MONEY2
                                           : States::SIT_VIEWER_THROW_MONEY3;
        _animatorModule->CrossFadeInFixedTime(clip, Fade);
        ++_throws;
        co_await Seconds(_animatorModule->GetStateDuration(clip, Fade));
    }
    StateMachine()->NextActicityState();
}

void ActorSitViewerIdleState::OnThrowMoneyStart() { PlayViewerMoneyFx(_moneyPack, _throwType, true); }
void ActorSitViewerIdleState::OnThrowMoneyEnd() { PlayViewerMoneyFx(_moneyPack, _throwType, false); }

void ActorSitViewerIdleState::OnEndState() {
    if (_animatorEventListener) {
        _animatorEventListener->OnThrowMoneyStart.Remove(this, &ActorSitViewerIdleState::OnThrowMoneyStart);
        _animatorEventListener->OnThrowMoneyEnd.Remove(this, &ActorSitViewerIdleState::OnThrowMoneyEnd);
    }
    // Cleared only after the throw handlers are off, so no late animation event plays an effect
    // with an empty pack.
    _moneyPack = nullptr;
    SetLookWeights(_headIKModule.Get(), -1, -1);
    // Must come before OnStateEnded. If the state ends within its first frame, a start raised
    // afterwards would leave VipRoomLogic believing that he still sits there.
    _delayedStart.Stop();
    if (hidePickupOnExitState) _pickupHoldModule->HidePickup(*_moneyPackSpot);
    _worldPoints->ReleasePoint(*_actor);
    isStateEvaluating = false;
    OnStateEnded();
}

}  // namespace fernwick
