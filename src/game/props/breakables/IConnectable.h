#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Something that is stuck into a surface, as a dart is.
class IConnectable {
public:
    /// Comes loose, and takes itself off its surface's list.
    virtual void Unconnect() = 0;

protected:
    ~IConnectable() = default;
};

/// A surface that knows what is stuck into it.
class IAffectConnectable {
public:
    virtual std::vector<Ref<IConnectable>>& Connectables() = 0;

protected:
    ~IAffectConnectable() = default;
};

}  // namespace fernwick
