#include "game/grab/sockets/SocketAttachOnStart.h"

namespace fernwick {

void SocketAttachOnStart::Describe(Schema<SocketAttachOnStart>& schema) {
    // Late, so that the item has noted a spawn point of its own before the socket stands in for it.
    schema.ExecutionOrder(100)
        .Field("socket", &SocketAttachOnStart::_socket)
        .Field("socketable", &SocketAttachOnStart::_socketable)
        .Field("delay", &SocketAttachOnStart::_delay);
}

void SocketAttachOnStart::Start() {
    if (!_socket) _socket = GetComponent<SocketBase>();
    if (!_socketable) _socketable = GetComponent<Socketable>();
    StartRoutine(StartUpRoutine());
}

Routine SocketAttachOnStart::StartUpRoutine() {
    if (_delay > 0) co_await Seconds(_delay);
    ReturnToHomeSocket();
    if (_socketable) _socketable->GetPickup()->OnRespawned.Add(this, &SocketAttachOnStart::ReturnToHomeSocket);
}

void SocketAttachOnStart::ReturnToHomeSocket() {
    // The player may have put something else there meanwhile.
    if (_socket && _socketable && _socket->SocketablesCount() < _socket->MaxAttachedCount())
        _socket->ForceAttach(*_socketable);
}

}  // namespace fernwick
