#pragma once

namespace fernwick {

/// The billiard table, as the guests see it: while its game holds it, nobody throws things about the room.
class IBilliardsLock {
public:
    virtual bool IsEventLocked() const = 0;

protected:
    ~IBilliardsLock() = default;
};

}  // namespace fernwick
