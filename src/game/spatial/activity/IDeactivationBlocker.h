#pragma once

namespace fernwick {

/// Can keep its object from falling asleep. It is asked once a frame until it agrees.
class IDeactivationBlocker {
public:
    virtual ~IDeactivationBlocker() = default;
    virtual bool IsCanBeDeactivated() const = 0;
};

}  // namespace fernwick
