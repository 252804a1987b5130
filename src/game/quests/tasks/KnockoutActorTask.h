#pragma once

#include "game/actors/framework/ActorType.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class EventCollector;
enum class ActorEventType;

/// Done after so many knockouts, whoever or whatever laid them out; the same guest twice counts twice. While the task
/// is hidden, knockouts are missed. The kinds below narrow down whose knockout counts.
class KnockoutActorTask : public QuestTask {
public:
    static void Describe(Schema<KnockoutActorTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override {}
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { Unsubscribe(); }
    void CompleteTask() override;
    void ReleaseTask() override { Unsubscribe(); }

protected:
    void Inject(Container& services) override;
    /// Whether this knockout counts, the event's kind aside.
    virtual bool Counts(const Actor&) const { return true; }
    virtual void OnListening() {}
    virtual void OnQuiet() {}

private:
    void Subscribe();
    void Unsubscribe();
    void OnActorEvent(Actor& actor, ActorEventType type);

    Ref<EventCollector> _eventCollector;
};

/// Counts the knockouts of actors of the chosen kinds; none chosen, any kind.
class KnockoutActorByTypeTask : public KnockoutActorTask {
public:
    static void Describe(Schema<KnockoutActorByTypeTask>& schema);

protected:
    bool Counts(const Actor& actor) const override;

    std::vector<ActorType> _targetActorTypes;
};

class DistanceCheckArea;
class ZoneHintableTarget;

/// Counts the knockouts of actors of the chosen kinds whose body lies on a zone's footprint, at any height, and marks
/// the zone meanwhile.
class KnockoutActorInZoneTask final : public KnockoutActorByTypeTask {
public:
    static void Describe(Schema<KnockoutActorInZoneTask>& schema);

private:
    bool Counts(const Actor& actor) const override;
    void OnListening() override;
    void OnQuiet() override;

    Ref<DistanceCheckArea> _zoneArea;
    Ref<ZoneHintableTarget> _zoneHintTarget;  ///< Optional: without it nothing is marked.
    bool _isHinted = false;
};

}  // namespace fernwick
