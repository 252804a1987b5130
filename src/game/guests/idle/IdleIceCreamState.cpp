#include "game/guests/idle/IdleIceCreamState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/IFightState.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void IdleIceCreamState::Describe(Schema<IdleIceCreamState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("iceCreamSocket", &IdleIceCreamState::_iceCreamSocket)
        .Field("iceCream", &IdleIceCreamState::_iceCream);
}

void IdleIceCreamState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _fights = services.TryResolve<IFightStarter>();
}

void IdleIceCreamState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleIceCreamState::OnStartState() {
    IdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::Smile));
    const bool holding = _iceCreamSocket && _iceCream && _iceCreamSocket->Holds(*_iceCream);
    if (holding) {
        _animatorModule->CrossFadeInFixedTime(States::OBSERVE_EAT_ICE_CREAM, 0.2f);
    } else {
        _animatorModule->CrossFadeInFixedTime(States::LIES_CRIES_0, 1);
    }
    Subscribe(true);
    SetLookWeights(_headIKModule, 0, 0.1f);
    _worldPoints->ReserveLastPoint(*_actor);
}

void IdleIceCreamState::Subscribe(bool subscribe) {
    if (!_bodyReferences) return;
    for (const Ref<SocketBase>& socket : _bodyReferences->Sockets()) {
        if (!socket) continue;
        if (subscribe) {
            socket->Attached.Add(this, &IdleIceCreamState::OnAttach);
            socket->Unattached.Add(this, &IdleIceCreamState::OnDetach);
        } else {
            socket->Attached.Remove(this, &IdleIceCreamState::OnAttach);
            socket->Unattached.Remove(this, &IdleIceCreamState::OnDetach);
        }
    }
}

void IdleIceCreamState::OnAttach(SocketBase&, Socketable& socketable, bool) {
    if (&socketable == _iceCream.Get()) _animatorModule->CrossFadeInFixedTime(States::OBSERVE_EAT_ICE_CREAM, 1);
}

void IdleIceCreamState::OnDetach(SocketBase&, Socketable& socketable) {
    if (&socketable == _iceCream.Get()) StartFightOverTakenItem(_fights.Get(), *_actor);
}

void IdleIceCreamState::OnEndState() {
    IdleStateBase::OnEndState();
    Subscribe(false);
    StateMachine()->ChangeIdleState(int(ActorStates::SplineWalk));
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
