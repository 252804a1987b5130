#pragma once

namespace fernwick {

/// The spray and noise of a cleaning tool, which run while its button is down.
class IToolUseEffects {
public:
    virtual ~IToolUseEffects() = default;

    virtual void StartUse() = 0;
    virtual void StopUse() = 0;
};

}  // namespace fernwick
