#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A body that a blow only pushes, in a way of its own.
class IHitImpulseReceiver {
public:
    virtual void ReceiveHitImpulse(Vec3 impulse, Vec3 point) = 0;
    /// Whether a blow goes to `ReceiveHitImpulse` at the moment; when it does not, it lands on it as on any other body.
    virtual bool TakesHitImpulse() const { return true; }

protected:
    ~IHitImpulseReceiver() = default;
};

}  // namespace fernwick
