#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Carries one knocked-out guest. A scene without guests binds none, so resolve it as optional.
class IActorCarryService {
public:
    Event<> OnPickedUp;
    Event<> OnDropped;
    Event<> OnThrown;

    virtual bool IsCarrying() const = 0;
    virtual void Drop() = 0;
    virtual void Throw() = 0;

protected:
    ~IActorCarryService() = default;
};

}  // namespace fernwick
