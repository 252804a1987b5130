#include "game/grab/sockets/SocketAttachBlocker.h"

namespace fernwick {

void SocketAttachBlocker::Describe(Schema<SocketAttachBlocker>& schema) {
    schema.Field("blockSockets", &SocketAttachBlocker::_blockSockets);
}

void SocketAttachBlocker::OnEnable() {
    _joint->Attached.Add(this, [this] { SetOthersOpen(false); });
    _joint->Unattached.Add(this, [this] { SetOthersOpen(true); });
}

void SocketAttachBlocker::OnDisable() {
    _joint->Attached.RemoveAll(this);
    _joint->Unattached.RemoveAll(this);
}

void SocketAttachBlocker::SetOthersOpen(bool open) {
    if (!open) Log::Debug("{} attached", Owner().Name());
    for (SocketJoint* socket : _blockSockets) {
        if (socket) socket->SetCanAttach(open);
    }
}

}  // namespace fernwick
