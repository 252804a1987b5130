#pragma once

#include "game/core/Game.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

/// Something that a stream of water pushes or wets.
class IWaterReciever {
public:
    virtual ~IWaterReciever() = default;
    virtual void RecieveWater(Ref<RigidBody> body, Vec3 point, Vec3 direction, float force) = 0;
};

}  // namespace fernwick
