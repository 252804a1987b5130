#pragma once

#include "game/grab/sockets/SocketablePickupBase.h"

namespace fernwick {

/// Kinds of socketable pickup, for snap points that take only some of them.
enum class SocketablePickupType : int {
    None = 0,
    Stick = 1,
    Stone = 2,
    AKM = 4,
    IceCream = 8,
    PhotoCamera = 16,
    All = -1,
};

/// Tags a socketable pickup with its kinds.
class SocketablePickup final : public SocketablePickupBase {
public:
    static void Describe(Schema<SocketablePickup>& schema);

    int SocketablePickupType() const override { return _socketablePickupType; }

private:
    int _socketablePickupType = 0;  ///< Flags of `SocketablePickupType`.
};

}  // namespace fernwick
