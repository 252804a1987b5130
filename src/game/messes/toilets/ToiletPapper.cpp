/*
 * Takes the roll's physics body out of the activity controller's hands when the roll attaches to a
 * socket, and gives it back when it comes off. OnEnable sets up both listeners through
 * ListenWhileEnabled, so there is no OnDisable here to undo them.
 */
#include "game/messes/toilets/ToiletPapper.h"

#include "game/grab/sockets/Socketable.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void ToiletPapper::Describe(Schema<ToiletPapper>& schema) {
    schema.Required("socketable", &ToiletPapper::_socketable)
        .Required("objectActivityController", &ToiletPapper::_objectActivityController);
}

void ToiletPapper::OnEnable() {
    ListenWhileEnabled(_socketable, &Socketable::OnAttach, &ToiletPapper::OnAttach);
    ListenWhileEnabled(_socketable, &Socketable::OnUnattach, &ToiletPapper::OnUnattach);
}

void ToiletPapper::OnAttach(SocketBase&) { _objectActivityController->SetNeedToManipulatePhysicsBody(false); }

void ToiletPapper::OnUnattach(SocketBase&) { _objectActivityController->SetNeedToManipulatePhysicsBody(true); }

}  // namespace fernwick
