/*
 * Offers one optional field to the schema; left unset, the owner stands in for it.
 */
#include "game/grab/sockets/SocketableParent.h"

namespace fernwick {

void SocketableParent::Describe(Schema<SocketableParent>& schema) {
    schema.Field("transform", &SocketableParent::_transform);
}

}  // namespace fernwick
