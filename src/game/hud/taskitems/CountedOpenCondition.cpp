/*
 * Counts events from a source that a subclass supplies, saving each new count before checking the
 * goal. Initialize restores the count and either opens the item or subscribes; once the goal is
 * reached the source is dropped.
 */
#include "game/hud/taskitems/CountedOpenCondition.h"

#include "game/progress/save/SaveService.h"

namespace fernwick {

void CountedOpenCondition::Describe(Schema<CountedOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>().Field("requiredCount", &CountedOpenCondition::_requiredCount);
}

float CountedOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    // Guards the division below, where a count of 2 towards a goal of 5 gives 0.4.
    if (_requiredCount <= 0) return 0;
    return std::clamp(static_cast<float>(_currentCount) / static_cast<float>(_requiredCount), 0.0f, 1.0f);
}

void CountedOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _currentCount = Save().GetConditionCount(SaveId());
    if (_currentCount >= _requiredCount) {
        OpenTaskItem();
        return;
    }
    SubscribeToSource();
    _isSubscribed = true;
}

void CountedOpenCondition::IncrementCount() {
    // An event that still arrives after completion must not raise the saved count.
    if (IsCompleted()) return;
    ++_currentCount;
    Save().SetConditionCount(SaveId(), _currentCount);
    NotifyProgressChanged();
    if (_currentCount < _requiredCount) return;
    // Done before opening, so that whatever the opening sets off is no longer counted.
    TeardownSource();
    OpenTaskItem();
}

void CountedOpenCondition::TeardownSource() {
    if (!_isSubscribed) return;
    // Cleared first, so a second call, such as the one from OnDestroy after the goal was reached,
    // does nothing.
    _isSubscribed = false;
    UnsubscribeFromSource();
}

void CountedOpenCondition::OnDestroy() {
    TeardownSource();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
