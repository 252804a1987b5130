#pragma once

#include "game/grab/pool/PickupPoolingItem.h"
#include "game/pooling/keyed/PoolingBase.h"

namespace fernwick {

/// The food, drink, tools and rubbish that come and go during play.
class PickupPooling final : public PoolingBase<PickupTypes, PickupPoolingItem> {
public:
    static void Describe(Schema<PickupPooling>& schema);
};

}  // namespace fernwick
