#include "game/guests/idle/IdlePhoneCallingState.h"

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

void IdlePhoneCallingState::Describe(Schema<IdlePhoneCallingState>& schema) {
    schema.Extends<IdleStateBase>().Field("phone", &IdlePhoneCallingState::_phone);
}

void IdlePhoneCallingState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _fights = services.TryResolve<IFightStarter>();
}

void IdlePhoneCallingState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdlePhoneCallingState::OnStartState() {
    IdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    Subscribe(true);
    SetLookWeights(_headIKModule, 0, 0.1f);
    _worldPoints->ReserveLastPoint(*_actor);
}

void IdlePhoneCallingState::Subscribe(bool subscribe) {
    if (!_bodyReferences) return;
    for (const Ref<SocketBase>& socket : _bodyReferences->Sockets()) {
        if (!socket) continue;
        if (subscribe) {
            socket->Unattached.Add(this, &IdlePhoneCallingState::OnDetach);
        } else {
            socket->Unattached.Remove(this, &IdlePhoneCallingState::OnDetach);
        }
    }
}

void IdlePhoneCallingState::OnDetach(SocketBase&, Socketable& socketable) {
    if (&socketable == _phone.Get()) StartFightOverTakenItem(_fights.Get(), *_actor);
}

void IdlePhoneCallingState::OnEndState() {
    IdleStateBase::OnEndState();
    Subscribe(false);
    StateMachine()->ChangeIdleState(int(ActorStates::SplineWalk));
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
