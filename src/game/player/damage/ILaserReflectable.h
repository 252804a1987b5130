#pragma once

namespace fernwick {

/// Marks an object whose colliders, and those below it, bounce a beam once.
class ILaserReflectable {
public:
    virtual ~ILaserReflectable() = default;
};

}  // namespace fernwick
