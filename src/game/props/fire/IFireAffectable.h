#pragma once

namespace fernwick {

/// Something that a flame acts on: a guest's body, a cigarette, a candle wick, a fuse, whatever burns.
class IFireAffectable {
public:
    /// Called every frame that the receiver is inside a burning flame's reach, once for each of its colliders that
    /// the flame touches. `fireStrength` is the flame's: most receivers ignore it, a guest catches fire only from a
    /// strong one. Receivers that should react once guard themselves.
    virtual void FireAffect(float fireStrength) = 0;

protected:
    ~IFireAffectable() = default;
};

}  // namespace fernwick
