/*
 * Counts a delay down frame by frame in a routine and then completes; a delay of zero or less
 * completes within StartTask itself.
 */
#include "game/quests/tasks/DelayTask.h"

namespace fernwick {

void DelayTask::Describe(Schema<DelayTask>& schema) { schema.Extends<QuestTask>().Field("delay", &DelayTask::_delay); }

void DelayTask::StartTask() {
    if (IsCompleted()) return;
    StopCountdown();
    _remainingTime = _delay;
    if (_remainingTime <= 0) {
        _remainingTime = 0;
        CompleteTask();
        return;
    }
    _countdownRoutine = StartRoutine(CountdownRoutine());
}

Routine DelayTask::CountdownRoutine() {
    while (_remainingTime > 0) {
        co_await NextFrame();
        _remainingTime -= Time::DeltaTime();
    }
    // The handle is emptied before CompleteTask, which calls StopCountdown and would otherwise
    // stop the very routine that is running.
    _countdownRoutine = {};
    _remainingTime = 0;
    CompleteTask();
}

void DelayTask::StopCountdown() {
    _countdownRoutine.Stop();
    _countdownRoutine = {};
}

void DelayTask::CompleteTask() {
    StopCountdown();
    _remainingTime = 0;
    RaiseCompleted();
}

void DelayTask::ReleaseTask() {
    StopCountdown();
    _remainingTime = 0;
}

}  // namespace fernwick
