#pragma once

namespace fernwick {

/// How a guest answers being provoked: a scare first, then whatever its character makes of it.
class IPersonalityReaction {
public:
    virtual ~IPersonalityReaction() = default;
    virtual void Reaction(bool dropEverything, bool isPlayerCaused, bool blockPanic, bool skipScare) = 0;
    virtual void RegisterHit(bool dropEverything, bool isPlayerCaused, bool blockPanic, bool skipScare,
                             bool escalateAfterScare) = 0;
    /// From the scare, once it has played out; with `escalate` when the scare is skipped.
    virtual void ContinueAfterScare(bool escalate) = 0;
};

}  // namespace fernwick
