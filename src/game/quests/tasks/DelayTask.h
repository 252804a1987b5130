#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

/// Done a while after it first becomes the task at hand: a breather between two steps. The clock stops while the
/// game is paused and runs on while the task is hidden. It shows no marker.
class DelayTask final : public QuestTask {
public:
    static void Describe(Schema<DelayTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override {}
    void StartTask() override;
    void ShowTask() override {}
    void HideTask() override {}
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void OnDisable() override { StopCountdown(); }
    void StopCountdown();
    Routine CountdownRoutine();

    float _delay = 5;  ///< Seconds.

    float _remainingTime = 0;
    RoutineHandle _countdownRoutine;
};

}  // namespace fernwick
