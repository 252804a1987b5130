#pragma once

#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

/// A condition that counts events towards `requiredCount` and keeps the count in the save, so that a restart goes on
/// from where the player was. A count saved at or above the goal opens the item at set-up.
class CountedOpenCondition : public TaskItemOpenCondition {
public:
    static void Describe(Schema<CountedOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

    int CurrentCount() const { return _currentCount; }

protected:
    void OnDestroy() override;

    /// Starts listening to what it counts.
    virtual void SubscribeToSource() = 0;
    virtual void UnsubscribeFromSource() = 0;

    /// One counted event: saved at once, and the item opened at the goal.
    void IncrementCount();
    void TeardownSource();

private:
    int _requiredCount = 5;
    int _currentCount = 0;
    bool _isSubscribed = false;
};

}  // namespace fernwick
