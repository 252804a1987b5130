/*
 * Keeps a guest on the phone with a neutral face and a slight turn of the head, and listens to its
 * body sockets meanwhile. Losing the phone starts a fight; this state chooses no animation of its
 * own.
 */
#include "game/guests/idle/IdlePhoneCallingState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/body/health/IFightState.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

void IdlePhoneCallingState::Describe(Schema<IdlePhoneCallingState>& schema) {
    schema.Extends<GuestIdleStateBase>().Field("phone", &IdlePhoneCallingState::_phone);
}

void IdlePhoneCallingState::Inject(Container& services) {
    GuestIdleStateBase::Inject(services);
    _fights = services.TryResolve<IFightStarter>();
}

void IdlePhoneCallingState::OnStartState() {
    GuestIdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    WatchBodySockets(true);
    SetLookWeights(_headIKModule, 0, 0.1f);
}

// Other items leaving the body are ignored. Nothing here answers the phone being put back, as
// OnAttach keeps its empty default.
void IdlePhoneCallingState::OnDetach(SocketBase&, Socketable& socketable) {
    if (&socketable == _phone.Get()) StartFightOverTakenItem(_fights.Get(), *_actor);
}

void IdlePhoneCallingState::OnEndState() {
    GuestIdleStateBase::OnEndState();
    // Pairs with the watch begun in OnStartState, so a phone lost after this state has ended
    // starts no fight from here.
    WatchBodySockets(false);
    StateMachine()->ChangeIdleState(int(ActorStates::SplineWalk));
}

}  // namespace fernwick
