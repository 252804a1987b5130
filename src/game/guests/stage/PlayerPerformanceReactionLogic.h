#pragma once

#include "game/actors/framework/ActorType.h"
#include "game/club/performance/PerformanceType.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorPlayerAfterPerformanceState;
class ActorPlayerPerformanceReactionState;
class ActorWorldPoints;
class ActorsContainer;
class DistanceCheckAgent;
class DistanceCheckArea;
class IPlayerPerformable;

/// The stage's audience. When the player steps onto the stage it calls the nearest guests of the callable kinds
/// before it, passes on what the player does there (the desk, the microphone, a waving hand) for them to cheer or boo
/// at, and when the player steps off gives them one last reaction and sends each back to where it stood, one by one.
class PlayerPerformanceReactionLogic final : public Component {
public:
    /// Seconds after the call during which the audience, still gathering, ignores the player.
    static constexpr float ReactionGracePeriod = 3;

    /// One guest of the audience, and where it stood when it was called.
    struct PerformedActor {
        Ref<Actor> actor;
        Pose poseBeforeAffect;
        Ref<ActorPlayerPerformanceReactionState> actorPlayerPerformanceReactionState;
        Ref<ActorPlayerAfterPerformanceState> actorPlayerAfterPerformanceState;
    };

    static void Describe(Schema<PlayerPerformanceReactionLogic>& schema);

    Event<PerformanceType> OnPlayerPerform;

    const std::vector<PerformedActor>& PerformedActors() const { return _performedActors; }
    /// The first record of the actor, or none.
    const PerformedActor* TryGetPerformanceDataForActor(const Actor& actor) const;
    bool IsReactionGracePeriodActive() const;
    void TryInvokePerformance(PerformanceType type);
    void RecallActors();
    void StopRecallRoutines();
    bool IsPerformanceZone(const DistanceCheckArea& area) const;
    bool IsActorsCalled() const { return isActorsCalled; }
    bool IsPlayerOnStage() const { return _presenceZonesCount > 0; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SubscribeAgent(bool subscribe);
    void OnPlayerInArea(DistanceCheckArea& area);
    void OnPlayerLeaveArea(DistanceCheckArea& area);
    void OnPlayerPerformed(PerformanceType type);
    void OnActorCompleteAfterPerformanceState(Actor& actor);
    void OnCalledActorStateChanged(Actor& actor, int previous);
    void CallActors();
    void RunRecall();
    Routine RecallActorRoutine(Ref<Actor> actor, float delay);
    static bool IsSeated(const Actor& actor);

    int affectActorsCount = 5;
    float performanceHideDurationMin = 2;
    float performanceHideDurationMax = 4;
    AreaZoneType _performanceZoneType{0};
    AreaZoneType _performanceZoneType2{0};
    std::vector<Ref<SceneObject>> playerPerformableContainers;
    std::vector<ActorType> affectableActorTypes;

    Ref<ActorsContainer> _actorsContainer;
    Ref<ActorWorldPoints> _worldPoints;
    std::vector<IPlayerPerformable*> playerPerformables;
    std::vector<Ref<Actor>> _affectableActors;
    Ref<DistanceCheckAgent> _playerAgent;
    std::vector<RoutineHandle> _recallRoutines;
    int _presenceZonesCount = 0;
    bool _isInPrimaryPerformanceZone = false;
    bool isActorsCalled = false;
    PerformanceType _lastPerformanceType = PerformanceType::Default;
    float _performanceStartTime = std::numeric_limits<float>::lowest();
    std::vector<PerformedActor> _performedActors;
};

}  // namespace fernwick
