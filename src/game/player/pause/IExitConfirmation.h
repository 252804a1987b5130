#pragma once

#include <functional>

namespace fernwick {

/// Asks the player whether they really want to leave a set piece.
class IExitConfirmation {
public:
    /// Runs `onConfirmed` on yes. Ignored while an earlier question is open.
    virtual void Request(std::function<void()> onConfirmed) = 0;

protected:
    ~IExitConfirmation() = default;
};

}  // namespace fernwick
