#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/actors/framework/ActorType.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class ActorsContainer;
class DistanceCheckArea;
class ZoneHintableTarget;

/// Done when enough actors stand on a zone's footprint at once, say guests carried into a room. While it runs it
/// counts them every so often, and the count it shows follows them out again; it goes on counting while hidden.
/// With states given, only actors in one of them count: a room that guests walk into of their own accord is no
/// proof that anybody carried one there.
class ActorsInZoneTask final : public QuestTask {
public:
    static void Describe(Schema<ActorsInZoneTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override {}
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { ReleaseZoneHint(); }
    void CompleteTask() override;
    void ReleaseTask() override;

    int CountActorsInZone() const;

private:
    void Inject(Container& services) override;
    void OnDisable() override { StopPolling(); }
    void CheckInterval();
    void EvaluateZone();
    void CreateHint();
    void ReleaseZoneHint();
    void StartPolling();
    void StopPolling();
    Routine PollRoutine();

    Ref<DistanceCheckArea> zoneArea;
    Ref<ZoneHintableTarget> zoneHintTarget;
    float pollInterval = 0.25f;  ///< Seconds between two counts.
    std::vector<ActorType> excludedActorTypes;
    std::vector<ActorStates> countedStates;  ///< Only actors in one of these count; none given, any state counts.

    Ref<ActorsContainer> _actorsContainer;
    RoutineHandle _pollRoutine;
    bool _isHinted = false;
};

}  // namespace fernwick
