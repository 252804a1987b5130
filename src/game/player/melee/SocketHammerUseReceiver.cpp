#include "game/player/melee/SocketHammerUseReceiver.h"

#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

void SocketHammerUseReceiver::Describe(Schema<SocketHammerUseReceiver>& schema) {
    schema.Required("socket", &SocketHammerUseReceiver::_socket);
}

// A copy, since what is struck may leave the socket while the others are still to be told.
void SocketHammerUseReceiver::OnHammerUsed() {
    const std::vector<Ref<Socketable>> held = _socket->Socketables();
    for (const Ref<Socketable>& socketable : held) {
        if (!socketable) continue;
        if (const Ref<IHammerUseReceiver> receiver = socketable->Owner().GetComponent<IHammerUseReceiver>())
            receiver->OnHammerUsed();
    }
}

}  // namespace fernwick
