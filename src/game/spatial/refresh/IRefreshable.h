#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A component whose object can be used up or broken, and is put right later by the `ToolsRefresher`. The object
/// needs a distance agent, by which it is assigned to the first room that it is seen in.
class IRefreshable {
public:
    virtual ~IRefreshable() = default;

    virtual void Refresh() = 0;

    bool IsWaitingForRefresh() const { return _isWaitingForRefresh; }
    void SetIsWaitingForRefresh(bool waiting) { _isWaitingForRefresh = waiting; }

    /// Raise it to ask to be put right.
    Event<IRefreshable&> OnRegisterToRefresh;

private:
    bool _isWaitingForRefresh = false;
};

/// Is told when the `IRefreshable` on its object, or above it, has been put right.
class IRefreshListener {
public:
    virtual ~IRefreshListener() = default;
    virtual void Refresh() = 0;
};

}  // namespace fernwick
