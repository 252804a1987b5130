#pragma once

#include "game/grab/hand/HandType.h"

namespace fernwick {

/// A tool that holds a grip on behalf of a hand, as the tongs do.
class IGrabOther {
public:
    virtual ~IGrabOther() = default;
    virtual HandType GetHandType() const = 0;
    /// Lets go of what it holds, for whatever must leave every holder at once.
    virtual void ForceUngrab() = 0;
};

}  // namespace fernwick
