#pragma once

#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

/// Met when a run of a mini game ends, cut short or played out, with its running total at or above the goal. A run
/// that passes the goal midway opens the item only when it ends. The total is not saved, and the label keeps
/// showing the last one reported until the next run reports its first.
class SessionScoreOpenCondition : public TaskItemOpenCondition {
public:
    static void Describe(Schema<SessionScoreOpenCondition>& schema);

    float Progress() const override;

protected:
    SessionScoreOpenCondition() = default;

    void OnDestroy() override;

    /// Listens to the game's running total of the current run and to the end of its runs.
    void BindSession(Event<int>& runTotal, IMinigameEnd& game);
    void SetRequiredScore(int score) { _requiredScore = score; }

private:
    void OnSessionScoreChanged(int score);
    void OnMinigameEnded();
    void Teardown();

    int _requiredScore = 0;
    Event<int>* _runTotal = nullptr;
    Ref<Object> _runTotalOwner;  ///< Whose event `_runTotal` is, to know whether it is still there.
    bool _isSubscribed = false;
    int _lastSessionScore = 0;
};

}  // namespace fernwick
