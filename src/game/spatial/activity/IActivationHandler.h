#pragma once

namespace fernwick {

/// Is told whenever its object wakes or falls asleep, even if it was so already.
class IActivationHandler {
public:
    virtual ~IActivationHandler() = default;
    virtual void OnActivateObject() = 0;
    virtual void OnDeactivateObject() = 0;
};

}  // namespace fernwick
