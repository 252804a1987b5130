/*
 * Registers the adapter and the hoverable that this item returns in place of components found
 * beside it.
 */
#include "game/player/items/sockets/SocketItem.h"

namespace fernwick {

void SocketItem::Describe(Schema<SocketItem>& schema) {
    schema.Required("socketAdapter", &SocketItem::_socketAdapter)
        .Required("socketHoverable", &SocketItem::_socketHoverable);
}

}  // namespace fernwick
