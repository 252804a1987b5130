#pragma once

namespace fernwick {

/// A renderer that is merged into a shared mesh while it rests, and must be taken out before it is moved from afar.
class ISleepingBatchElement {
public:
    virtual ~ISleepingBatchElement() = default;
    /// Does nothing unless it is asleep.
    virtual void ForceWake() = 0;
};

}  // namespace fernwick
