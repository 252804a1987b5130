#pragma once

namespace fernwick {

/// Marks the states that sit a guest down on a seat: nothing goes back to one of those half way through.
class ISitdownTransitionState {
public:
    virtual ~ISitdownTransitionState() = default;
};

}  // namespace fernwick
