/*
 * Empties a list of other sockets each time its own socket reports an attach, and pushes every
 * released item that has a body towards the main camera.
 */
#include "game/grab/sockets/SocketUnattachOtherOnAttach.h"

#include "engine/render/pipeline/Camera.h"

namespace fernwick {

void SocketUnattachOtherOnAttach::Describe(Schema<SocketUnattachOtherOnAttach>& schema) {
    using Self = SocketUnattachOtherOnAttach;
    schema.Field("socket", &Self::_socket)
        .Field("otherSocketables", &Self::_otherSocketables)
        .Field("impulse", &Self::_impulse);
}

void SocketUnattachOtherOnAttach::OnEnable() {
    if (!_socket) _socket = GetComponent<SocketBase>();
    ListenWhileEnabled(_socket, &SocketBase::Attached, &SocketUnattachOtherOnAttach::OnAttach);
}

void SocketUnattachOtherOnAttach::OnAttach() {
    const Ref<Camera> head = Camera::Main();
    for (const Ref<SocketBase>& other : _otherSocketables) {
        // A copy, because the release empties the socket's own list and the items are still needed
        // for the push.
        const std::vector<Ref<Socketable>> items = other->Socketables();
        other->ForceUnattach();
        for (const Socketable* item : items) {
            const Ref<RigidBody> body = item ? item->GetPickup()->GetRigidbody() : nullptr;
            // A velocity change ignores mass, so light and heavy items are tossed at the same
            // speed. Without a main camera the sockets are still emptied, but nothing is pushed.
            if (body && head)
                body->AddForce(Direction(body->Position(), head->Owner().Position()) * _impulse,
                               ForceMode::VelocityChange);
        }
    }
}

}  // namespace fernwick
