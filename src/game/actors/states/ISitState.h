#pragma once

namespace fernwick {

/// Marks the states in which an actor sits.
class ISitState {
public:
    virtual ~ISitState() = default;
};

}  // namespace fernwick
