#pragma once

namespace fernwick {

/// Marks the states that can serve as an actor's idle state. The guests' common base of states carries it.
class IIdleState {
public:
    virtual ~IIdleState() = default;
};

}  // namespace fernwick
