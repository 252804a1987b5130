/*
 * Counts knockout events from the event collector until the goal is reached, with subclasses
 * deciding which actors count. Subscribe and Unsubscribe frame the listening time and call
 * OnListening and OnQuiet, which the zone task uses to mark its zone. An event passes the kind
 * check, then Counts, and then raises the count, which may complete the task.
 */
#include "game/quests/tasks/KnockoutActorTask.h"

#include "game/actors/framework/Actor.h"
#include "game/guests/events/EventCollector.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

void KnockoutActorTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_eventCollector);
}

void KnockoutActorTask::StartTask() {
    // Covers a task started with its goal already met, for which no further knockout should be
    // needed.
    if (SubTaskCompletedCount() >= TaskData().SubTaskCount) {
        CompleteTask();
        return;
    }
    Subscribe();
}

void KnockoutActorTask::ShowTask() { Subscribe(); }

void KnockoutActorTask::CompleteTask() {
    Unsubscribe();
    RaiseCompleted();
}

void KnockoutActorTask::Subscribe() {
    // Removed first, so that StartTask followed by ShowTask does not count one knockout twice.
    _eventCollector->OnActorEvent.Remove(this, &KnockoutActorTask::OnActorEvent);
    _eventCollector->OnActorEvent.Add(this, &KnockoutActorTask::OnActorEvent);
    // Runs at every Subscribe, even a repeated one, so overrides must bear being called again
    // without an OnQuiet in between.
    OnListening();
}

void KnockoutActorTask::Unsubscribe() {
    _eventCollector->OnActorEvent.Remove(this, &KnockoutActorTask::OnActorEvent);
    OnQuiet();
}

void KnockoutActorTask::OnActorEvent(Actor& actor, ActorEventType type) {
    // The kind is checked first, so Counts is not asked about other events.
    if (type != ActorEventType::Knockout || !Counts(actor)) return;
    SetSubTaskCompletedCount(SubTaskCompletedCount() + 1);
    OnChangeCompletedSubTasksCount(*this);
    if (SubTaskCompletedCount() >= TaskData().SubTaskCount) CompleteTask();
}

void KnockoutActorByTypeTask::Describe(Schema<KnockoutActorByTypeTask>& schema) {
    schema.Extends<KnockoutActorTask>().Field("targetActorTypes", &KnockoutActorByTypeTask::_targetActorTypes);
}

bool KnockoutActorByTypeTask::Counts(const Actor& actor) const {
    return _targetActorTypes.empty() || std::ranges::count(_targetActorTypes, actor.ActorType()) > 0;
}

void KnockoutActorInZoneTask::Describe(Schema<KnockoutActorInZoneTask>& schema) {
    schema.Extends<KnockoutActorByTypeTask>()
        .Required("zoneArea", &KnockoutActorInZoneTask::_zoneArea)
        .Field("zoneHintTarget", &KnockoutActorInZoneTask::_zoneHintTarget);
}

bool KnockoutActorInZoneTask::Counts(const Actor& actor) const {
    // The type check comes first, and the zone is tested only for actors that pass it. The
    // position is read when the event arrives, so where the actor moves later does not matter.
    return KnockoutActorByTypeTask::Counts(actor) &&
           DistanceCheckAreaZoneExtensions::ContainsHorizontally(*_zoneArea, actor.MoveableTransform().Position());
}

// Asking again for a zone that still waits for a marker only updates that request.
void KnockoutActorInZoneTask::OnListening() {
    if (!_zoneHintTarget) return;
    RequestHint(*_zoneHintTarget, _zoneHintTarget->HintOffset(), false);
    _isHinted = true;
}

void KnockoutActorInZoneTask::OnQuiet() {
    // Completion and release can both lead here; the exchange lets the first call give the hint
    // back and makes later ones do nothing.
    if (std::exchange(_isHinted, false) && _zoneHintTarget) ReleaseHint(Ref<IHintableTarget>(*_zoneHintTarget));
}

}  // namespace fernwick
