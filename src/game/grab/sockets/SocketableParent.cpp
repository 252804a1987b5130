#include "game/grab/sockets/SocketableParent.h"

namespace fernwick {

void SocketableParent::Describe(Schema<SocketableParent>& schema) { schema.NoSettings(); }

}  // namespace fernwick
