#pragma once

namespace fernwick {

class PickupPoolingItem;

/// Somebody other than the player who holds pooled pickups: a guest.
class IPickupHolder {
public:
    virtual ~IPickupHolder() = default;
    /// Lets go at once, since the player is taking it. False when it did not hold the item.
    virtual bool ForceReleaseItem(PickupPoolingItem& item) = 0;
};

}  // namespace fernwick
