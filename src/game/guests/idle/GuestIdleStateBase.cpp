/*
 * Extends the idle state so that the guest's last point is held from start to end, and lets
 * derived states listen to the sockets on its body. Each hook runs the base version first and then
 * adds its own step. The animator and the points are required, while head, body and emotions may
 * be absent.
 */
#include "game/guests/idle/GuestIdleStateBase.h"

#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void GuestIdleStateBase::Describe(Schema<GuestIdleStateBase>& schema) { schema.Extends<IdleStateBase>(); }

void GuestIdleStateBase::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void GuestIdleStateBase::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void GuestIdleStateBase::OnStartState() {
    IdleStateBase::OnStartState();
    // Paired with the release in the end hook; an override that skips either one breaks the pair.
    _worldPoints->ReserveLastPoint(*_actor);
}

void GuestIdleStateBase::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
}

// One method both adds and removes the handlers, so every call with true needs a later one with
// false. Without body references it does nothing.
void GuestIdleStateBase::WatchBodySockets(bool watch) {
    if (!_bodyReferences) return;
    for (const Ref<SocketBase>& socket : _bodyReferences->Sockets()) {
        // An empty entry in the list is passed over, and the remaining sockets are still handled.
        if (!socket) continue;
        socket->Attached.SetListening(watch, this, &GuestIdleStateBase::HandleAttach);
        socket->Unattached.SetListening(watch, this, &GuestIdleStateBase::HandleDetach);
    }
}

}  // namespace fernwick
