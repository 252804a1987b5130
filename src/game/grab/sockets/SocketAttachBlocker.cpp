/*
 * Passes the state of one joint socket on to a list of others: attaching closes them and
 * unattaching opens them.
 */
#include "game/grab/sockets/SocketAttachBlocker.h"

namespace fernwick {

void SocketAttachBlocker::Describe(Schema<SocketAttachBlocker>& schema) {
    schema.Field("blockSockets", &SocketAttachBlocker::_blockSockets);
}

void SocketAttachBlocker::OnEnable() {
    ListenWhileEnabled(_joint, &SocketJoint::Attached, [this] { SetOthersOpen(false); });
    ListenWhileEnabled(_joint, &SocketJoint::Unattached, [this] { SetOthersOpen(true); });
}

// No count is kept, so where two blockers list the same socket, the latest event decides.
void SocketAttachBlocker::SetOthersOpen(bool open) {
    if (!open) Log::Debug("{} attached", Owner().Name());
    for (SocketJoint* socket : _blockSockets) {
        if (socket) socket->SetCanAttach(open);
    }
}

}  // namespace fernwick
