#include "game/grab/pool/PickupPoolingInstaller.h"

namespace fernwick {

void PickupPoolingInstaller::Describe(Schema<PickupPoolingInstaller>& schema) {
    schema.Required("pooling", &PickupPoolingInstaller::_pooling);
}

}  // namespace fernwick
