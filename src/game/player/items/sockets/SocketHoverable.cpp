/*
 * Registers the socket adapter that hover calls are forwarded to; it must be assigned, as they
 * dereference it unchecked.
 */
#include "game/player/items/sockets/SocketHoverable.h"

namespace fernwick {

void SocketHoverable::Describe(Schema<SocketHoverable>& schema) {
    schema.Required("socketAdapter", &SocketHoverable::_socketAdapter);
}

}  // namespace fernwick
