#pragma once

namespace fernwick {

/// Whether an actor takes what happens to it calmly: the hold module asks before it startles the actor over an item
/// that breaks in its hand. The hit tracking, which is built on the hold module, knows.
class IEventImmune {
public:
    virtual bool IsEventImmune() const = 0;

protected:
    ~IEventImmune() = default;
};

}  // namespace fernwick
