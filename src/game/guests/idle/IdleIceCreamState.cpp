/*
 * Picks the guest's animation by whether its ice cream is in hand, then reacts to the body's
 * sockets while the state runs. Getting the ice cream back switches to eating, and losing it
 * starts a fight. Ending the state stops the watching and makes SplineWalk the idle state.
 */
#include "game/guests/idle/IdleIceCreamState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/IFightState.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void IdleIceCreamState::Describe(Schema<IdleIceCreamState>& schema) {
    schema.Extends<GuestIdleStateBase>()
        .Field("iceCreamSocket", &IdleIceCreamState::_iceCreamSocket)
        .Field("iceCream", &IdleIceCreamState::_iceCream);
}

void IdleIceCreamState::Inject(Container& services) {
    GuestIdleStateBase::Inject(services);
    _fights = services.TryResolve<IFightStarter>();
}

void IdleIceCreamState::OnStartState() {
    GuestIdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::Smile));
    // The hand is asked directly, since socket events are heard only from the end of this method
    // on. A missing socket or ice cream counts as not holding.
    const bool holding = _iceCreamSocket && _iceCream && _iceCreamSocket->Holds(*_iceCream);
    if (holding) {
        _animatorModule->CrossFadeInFixedTime(States::OBSERVE_EAT_ICE_CREAM, 0.2f);
    } else {
        _animatorModule->CrossFadeInFixedTime(States::LIES_CRIES_0, 1);
    }
    WatchBodySockets(true);
    SetLookWeights(_headIKModule, 0, 0.1f);
}

void IdleIceCreamState::OnAttach(SocketBase&, Socketable& socketable, bool) {
    // Compares the item and not the socket, so other things the guest is handed change nothing.
    if (&socketable == _iceCream.Get()) _animatorModule->CrossFadeInFixedTime(States::OBSERVE_EAT_ICE_CREAM, 1);
}

void IdleIceCreamState::OnDetach(SocketBase&, Socketable& socketable) {
    if (&socketable == _iceCream.Get()) StartFightOverTakenItem(_fights.Get(), *_actor);
}

void IdleIceCreamState::OnEndState() {
    GuestIdleStateBase::OnEndState();
    WatchBodySockets(false);
    // HomePointOf asks the machine's idle state first, so this also bears on where a later walk
    // home leads.
    StateMachine()->ChangeIdleState(int(ActorStates::SplineWalk));
}

}  // namespace fernwick
