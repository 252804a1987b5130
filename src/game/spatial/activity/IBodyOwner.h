#pragma once

#include "engine/scene/Layers.h"

namespace fernwick {

/// A body whose flags belong to something above: the activity controller and its partners ask it to sleep and wake
/// instead of switching the body themselves, so that a sleeping room cannot take an item out of a hand or a socket.
class IBodyOwner {
public:
    virtual ~IBodyOwner() = default;
    /// While any sleeper asks, the body is frozen (when `freeze`) and passes through `excludeLayers`, unless something
    /// that holds it says otherwise. One sleeper asks once: asking again replaces what it asked.
    virtual void ClaimSleep(const void* sleeper, bool freeze, LayerMask excludeLayers) = 0;
    virtual void ReleaseSleep(const void* sleeper) = 0;
};

}  // namespace fernwick
