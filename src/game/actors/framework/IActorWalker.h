#pragma once

#include "engine/base/Math.h"

namespace fernwick {

/// What the actor's root asks of the module that walks it, which is built on the root.
class IActorWalker {
public:
    /// Steps aside for a push, if the walker stands still or is on its way.
    virtual void GiveWay(engine::Vec3 push, engine::Vec3 from) = 0;
    /// Walking under its own steering, not turning on the spot.
    virtual bool IsOnItsWay() const = 0;

protected:
    ~IActorWalker() = default;
};

}  // namespace fernwick
