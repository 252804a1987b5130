#pragma once

#include "game/grab/sockets/Socketable.h"

namespace fernwick {

/// For items that come in several kinds within one socket category.
class SocketablePickupBase : public Component {
public:
    Ref<Socketable> GetSocketable() const { return GetComponent<Socketable>(); }
    Ref<Pickup> GetPickup() const { return GetComponent<Pickup>(); }
    virtual int SocketablePickupType() const = 0;
};

}  // namespace fernwick
