/*
 * Follows a mini game's running total and judges it only when a run ends. A subclass sets the goal
 * and binds the game; each reported total replaces the last. An ending at or above the goal drops
 * both subscriptions and then opens the item, while one below it leaves them in place for the next
 * run.
 */
#include "game/hud/taskitems/SessionScoreOpenCondition.h"

#include "game/hud/taskitems/IMinigameEnd.h"

namespace fernwick {

void SessionScoreOpenCondition::Describe(Schema<SessionScoreOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>();
}

float SessionScoreOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    // Without a goal this is 0 rather than a division by zero; a total of 30 towards 120 gives
    // 0.25.
    if (_requiredScore <= 0) return 0;
    return std::clamp(static_cast<float>(_lastSessionScore) / static_cast<float>(_requiredScore), 0.0f, 1.0f);
}

void SessionScoreOpenCondition::BindSession(Event<int>& runTotal, IMinigameEnd& game) {
    _runTotal = &runTotal;
    // The raw event pointer can not tell whether its game still exists; a reference to the game as
    // an `Object` can.
    _runTotalOwner = dynamic_cast<Object*>(&game);
    runTotal.Add(this, &SessionScoreOpenCondition::OnSessionScoreChanged);
    BindMinigameEnd(game, [this] { OnMinigameEnded(); });
    _isSubscribed = true;
}

void SessionScoreOpenCondition::OnSessionScoreChanged(int score) {
    _lastSessionScore = score;
    NotifyProgressChanged();
}

void SessionScoreOpenCondition::OnMinigameEnded() {
    if (_lastSessionScore < _requiredScore) return;
    Teardown();
    OpenTaskItem();
}

void SessionScoreOpenCondition::Teardown() {
    // Lets the rest run once per binding, whether the goal or destruction comes first.
    if (!std::exchange(_isSubscribed, false)) return;
    if (_runTotalOwner) _runTotal->Remove(this, &SessionScoreOpenCondition::OnSessionScoreChanged);
    _runTotal = nullptr;
    UnbindMinigameEnd();
}

void SessionScoreOpenCondition::OnDestroy() {
    Teardown();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
