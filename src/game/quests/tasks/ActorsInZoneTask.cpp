/*
 * Counts the actors inside a zone at a steady interval and completes once the count reaches
 * SubTaskCount. StartTask counts at once, and only if that is not enough does it ask for the hint
 * and start the polling routine. Each round goes through EvaluateZone, which updates the shown
 * count and may complete the task. Hiding drops the hint alone, so ShowTask has only the hint to
 * restore.
 */
#include "game/quests/tasks/ActorsInZoneTask.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

using Self = ActorsInZoneTask;

void ActorsInZoneTask::Describe(Schema<ActorsInZoneTask>& schema) {
    schema.Extends<QuestTask>()
        .Required("zoneArea", &Self::zoneArea)
        .Field("zoneHintTarget", &Self::zoneHintTarget)
        .Field("pollInterval", &Self::pollInterval)
        .Field("excludedActorTypes", &Self::excludedActorTypes)
        .Field("countedStates", &Self::countedStates)
        .AfterRead(&Self::CheckInterval);
}

// Runs once the settings are read: 0.05 passes, while 0.04, zero or a negative value throws. This
// bounds how often the whole list of actors is walked.
void ActorsInZoneTask::CheckInterval() {
    if (pollInterval < 0.05f) throw std::invalid_argument("pollInterval must be at least 0.05 s");
}

void ActorsInZoneTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_actorsContainer);
}

int ActorsInZoneTask::CountActorsInZone() const {
    int count = 0;
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (!actor || !actor->Owner().IsActive()) continue;
        if (std::ranges::count(excludedActorTypes, actor->ActorType()) > 0) continue;
        // With states given, an actor that has no state machine is left out too, since its state
        // cannot be matched.
        if (!countedStates.empty()) {
            const Ref<StateMachineModule> states = actor->GetModule<StateMachineModule>();
            if (!states || !states->IsState(countedStates)) continue;
        }
        // Only the footprint is tested, so an actor's height above or below the zone does not
        // matter.
        if (DistanceCheckAreaZoneExtensions::ContainsHorizontally(*zoneArea, actor->MoveableTransform().Position()))
            ++count;
    }
    return count;
}

// The count is replaced, not added to, so it can fall. With SubTaskCount 3, rounds of 2, 1 and 3
// show just those numbers and complete on the last. An unchanged count raises no event.
void ActorsInZoneTask::EvaluateZone() {
    const int count = CountActorsInZone();
    if (count != SubTaskCompletedCount()) {
        SetSubTaskCompletedCount(count);
        OnChangeCompletedSubTasksCount(*this);
    }
    if (SubTaskCompletedCount() >= TaskData().SubTaskCount) CompleteTask();
}

void ActorsInZoneTask::StartTask() {
    if (IsCompleted()) return;
    // A zone that is already full completes here, before any hint or routine exists; hence the
    // second IsCompleted test.
    EvaluateZone();
    if (IsCompleted()) return;
    CreateHint();
    StartPolling();
}

void ActorsInZoneTask::ShowTask() {
    if (!IsCompleted()) CreateHint();
}

void ActorsInZoneTask::CompleteTask() {
    StopPolling();
    ReleaseZoneHint();
    RaiseCompleted();
}

void ActorsInZoneTask::ReleaseTask() {
    StopPolling();
    ReleaseZoneHint();
}

void ActorsInZoneTask::CreateHint() {
    // The flag keeps a repeated ShowTask from asking twice; a task without a hint target simply
    // runs unmarked.
    if (_isHinted || !zoneHintTarget) return;
    RequestHint(*zoneHintTarget, zoneHintTarget->HintOffset(), false);
    _isHinted = true;
}

void ActorsInZoneTask::ReleaseZoneHint() {
    // The flag is cleared even when the target has gone, so completing and then releasing gives
    // the hint back once at most.
    if (std::exchange(_isHinted, false) && zoneHintTarget) ReleaseHint(Ref<IHintableTarget>(*zoneHintTarget));
}

void ActorsInZoneTask::StartPolling() {
    // An existing handle means a routine is already counting; a second one would double the work.
    if (!_pollRoutine) _pollRoutine = StartRoutine(PollRoutine());
}

void ActorsInZoneTask::StopPolling() {
    _pollRoutine.Stop();
    _pollRoutine = {};
}

Routine ActorsInZoneTask::PollRoutine() {
    while (!IsCompleted()) {
        EvaluateZone();
        // EvaluateZone may just have completed the task, so this leaves without one more wait.
        if (IsCompleted()) break;
        co_await Seconds(pollInterval);
    }
    // Clears the handle that StartPolling tests; left set, it would keep a later start from
    // polling.
    _pollRoutine = {};
}

}  // namespace fernwick
