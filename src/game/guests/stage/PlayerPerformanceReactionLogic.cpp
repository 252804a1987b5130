/*
 * Calls guests to the stage when the player enters a performance zone, passes the player's acts on
 * to them and sends them back after the player leaves. Awake and Start gather the sources of acts
 * and the guests who can be called; the area events then drive CallActors and RunRecall.
 * _performedActors is the shared record of who is in the audience: a guest enters it when called
 * and leaves it through OnActorCompleteAfterPerformanceState, which also takes off the listeners.
 * Acts are held back for a grace period after the call.
 */
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/ISitState.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/club/performance/IPlayerPerformable.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/stage/ActorPlayerAfterPerformanceState.h"
#include "game/guests/stage/ActorPlayerPerformanceReactionState.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {
namespace {

using Self = PlayerPerformanceReactionLogic;

template <class T>
Ref<T> StateOf(StateMachineModule& machine, ActorStates id) {
    // Gives null when the state under that id is of another type.
    return Cast<T>(machine.GetStateById(static_cast<int>(id)).Get());
}

}  // namespace

void PlayerPerformanceReactionLogic::Describe(Schema<PlayerPerformanceReactionLogic>& schema) {
    schema.Field("affectActorsCount", &Self::affectActorsCount)
        .Field("performanceHideDurationMin", &Self::performanceHideDurationMin)
        .Field("performanceHideDurationMax", &Self::performanceHideDurationMax)
        .Required("performanceZoneType", &Self::_performanceZoneType)
        .Field("performanceZoneType2", &Self::_performanceZoneType2)
        .Field("playerPerformableContainers", &Self::playerPerformableContainers)
        .Field("affectableActorTypes", &Self::affectableActorTypes);
}

void PlayerPerformanceReactionLogic::Inject(Container& services) { services.Fill(_actorsContainer, _worldPoints); }

void PlayerPerformanceReactionLogic::Awake() {
    // The camera may not exist yet, in which case Start looks again.
    if (const Ref<Camera> camera = Camera::Main()) _playerAgent = camera->Owner().GetComponent<DistanceCheckAgent>();
    for (const Ref<SceneObject>& container : playerPerformableContainers) {
        if (!container) continue;
        for (const Ref<IPlayerPerformable>& performable : container->GetComponentsInChildren<IPlayerPerformable>()) {
            // Kept as plain pointers and used unchecked by OnEnable and OnDisable, so the
            // performables must live as long as this component does.
            playerPerformables.push_back(performable.Get());
        }
    }
}

// Every guest that may be called needs both of the audience's states; one without them is a fault of its prefab. They
// are looked for among its objects, so that its state machine is left to start up when its own turn comes.
void PlayerPerformanceReactionLogic::Start() {
    // The player may be made after the stage, and the camera with it.
    if (!_playerAgent) {
        if (const Ref<Camera> camera = Camera::Main())
            _playerAgent = camera->Owner().GetComponent<DistanceCheckAgent>();
        // OnEnable found no agent to listen to, so it is made up for here. If the component is
        // disabled now, the next OnEnable does it.
        if (_playerAgent && IsActiveAndEnabled()) SubscribeAgent(true);
    }
    // The list is built once, so a guest who joins the container later is not called.
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (!actor || std::ranges::count(affectableActorTypes, actor->ActorType()) == 0) continue;
        const SceneObject& owner = actor->Owner();
        if (owner.GetComponentInChildren<ActorPlayerPerformanceReactionState>(Inactive::Include) &&
            owner.GetComponentInChildren<ActorPlayerAfterPerformanceState>(Inactive::Include)) {
            _affectableActors.push_back(actor);
        } else {
            Log::Error("{}: a guest whom the stage's audience may call needs states {} and {}", owner.Path(),
                       int(ActorStates::PlayerPerformanceReaction), int(ActorStates::PlayerAfterPerformance));
        }
    }
}

// Adding and removing share one place, so the two stay matched.
void PlayerPerformanceReactionLogic::SubscribeAgent(bool subscribe) {
    if (!_playerAgent) return;
    _playerAgent->OnAgentInArea.SetListening(subscribe, this, &Self::OnPlayerInArea);
    _playerAgent->OnAgentLeaveArea.SetListening(subscribe, this, &Self::OnPlayerLeaveArea);
}

void PlayerPerformanceReactionLogic::OnEnable() {
    SubscribeAgent(true);
    for (IPlayerPerformable* performable : playerPerformables) {
        performable->OnPlayerPerformed().Add(this, &Self::OnPlayerPerformed);
    }
}

void PlayerPerformanceReactionLogic::OnDisable() {
    SubscribeAgent(false);
    for (IPlayerPerformable* performable : playerPerformables) {
        performable->OnPlayerPerformed().Remove(this, &Self::OnPlayerPerformed);
    }
    StopRecallRoutines();
    // Leaving an area is not heard while disabled; a count kept from before would stop the next
    // entry from being taken as the first.
    _presenceZonesCount = 0;
    _isInPrimaryPerformanceZone = false;
}

// Finds the guest's record by address, or null if it is not in the audience. The pointer leads
// into the vector, so it must not be kept across a change of the list.
const PlayerPerformanceReactionLogic::PerformedActor* PlayerPerformanceReactionLogic::TryGetPerformanceDataForActor(
    const Actor& actor) const {
    for (const PerformedActor& record : _performedActors) {
        if (record.actor.Get() == &actor) return &record;
    }
    return nullptr;
}

// Counts from the moment of the call and ends early when isActorsCalled is cleared.
bool PlayerPerformanceReactionLogic::IsReactionGracePeriodActive() const {
    return isActorsCalled && Time::Now() - _performanceStartTime < ReactionGracePeriod;
}

// Lets other code raise an act. Unlike OnPlayerPerformed, it neither remembers the type for the
// farewell nor asks which zone the player is in.
void PlayerPerformanceReactionLogic::TryInvokePerformance(PerformanceType type) {
    if (!IsReactionGracePeriodActive()) OnPlayerPerform(type);
}

void PlayerPerformanceReactionLogic::RecallActors() {
    isActorsCalled = false;
    // Works on a copy, because a change of state can lead to OnActorCompleteAfterPerformanceState,
    // which erases from the list.
    for (const PerformedActor& record : std::vector(_performedActors)) {
        if (!record.actor) continue;
        Log::Info("{} call after performance", record.actor->Owner().Name());
        if (const Ref<StateMachineModule> machine = record.actor->GetModule<StateMachineModule>()) {
            machine->ChangeState(ActorStates::PlayerAfterPerformance);
        }
    }
}

void PlayerPerformanceReactionLogic::StopRecallRoutines() {
    for (RoutineHandle& routine : _recallRoutines) routine.Stop();
    _recallRoutines.clear();
}

bool PlayerPerformanceReactionLogic::IsPerformanceZone(const DistanceCheckArea& area) const {
    return area.ZoneType() == _performanceZoneType || area.ZoneType() == _performanceZoneType2;
}

void PlayerPerformanceReactionLogic::OnPlayerInArea(DistanceCheckArea& area) {
    // Zones may overlap, so they are counted: going from 0 to 1 calls the guests, from 1 to 2 does
    // nothing. Other kinds of area leave the count alone.
    if (IsPerformanceZone(area) && _presenceZonesCount++ == 0) {
        // A player who comes back in time cancels the walks that have not begun, and those guests
        // stay.
        StopRecallRoutines();
        CallActors();
    }
    // Followed apart from the count, since a wave is passed on only from the primary zone.
    if (area.ZoneType() == _performanceZoneType) _isInPrimaryPerformanceZone = true;
}

void PlayerPerformanceReactionLogic::OnPlayerLeaveArea(DistanceCheckArea& area) {
    // The old value is compared: from 2 to 1 the player is still in a zone, from 1 to 0 the recall
    // starts. The test above zero keeps the count from going negative on a leave without an entry.
    if (IsPerformanceZone(area) && _presenceZonesCount > 0 && _presenceZonesCount-- == 1) {
        StopRecallRoutines();
        RunRecall();
    }
    if (area.ZoneType() == _performanceZoneType) _isInPrimaryPerformanceZone = false;
}

// A guest on a sofa counts as seated whatever it does there, with its phone or an ice cream as much as idling.
bool PlayerPerformanceReactionLogic::IsSeated(const Actor& actor) {
    const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>();
    const Ref<StateBase> current = machine ? machine->CurrentState() : nullptr;
    return (current && Cast<ISitState>(current.Get())) || actor.GetTemp(ActorTempValues::IsSeated);
}

// Picks the nearest active guests and moves those who are free into the audience, recording each
// one. A guest kept from the last show stays in the record and counts towards the wanted number.
void PlayerPerformanceReactionLogic::CallActors() {
    if (isActorsCalled) return;
    isActorsCalled = true;
    _performanceStartTime = Time::Now();

    Vec3 origin;
    // Without a stage centre, nearness is measured from the player.
    if (!_worldPoints->TryGetStageCenter(origin) && _playerAgent) origin = _playerAgent->Owner().Position();
    std::vector<Ref<Actor>> candidates;
    for (const Ref<Actor>& actor : _affectableActors) {
        if (actor && actor->Owner().IsActive()) candidates.push_back(actor);
    }
    // Squared lengths give the same order as lengths, and the stable sort keeps guests at equal
    // distance in list order.
    std::ranges::stable_sort(candidates, {}, [&](const Ref<Actor>& actor) {
        return LengthSquared(actor->MoveableTransform().Position() - origin);
    });
    // With 10 to affect, 8 candidates and 3 already in the audience, 5 are wanted; with 2 free
    // points only 2 are asked. The clamp turns a negative result into none, and count never
    // exceeds the candidates, so the index below stays in range.
    const int wanted = Min(affectActorsCount, int(candidates.size())) - int(_performedActors.size());
    const int count = Clamp(wanted, 0, _worldPoints->CountFreePoints(WorldPointType::ScenePerformance));
    // Those passed over leave their places empty: the next ones down the list are not asked instead.
    for (int i = 0; i < count; ++i) {
        Actor& actor = *candidates[i];
        const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>();
        // Passes over a guest already called, one in a high-priority state that must not be broken
        // off, and one who is sitting.
        if (TryGetPerformanceDataForActor(actor) || !machine || machine->IsCurrentStateHighPriority() ||
            IsSeated(actor))
            continue;
        const auto reaction =
            StateOf<ActorPlayerPerformanceReactionState>(*machine, ActorStates::PlayerPerformanceReaction);
        const auto after = StateOf<ActorPlayerAfterPerformanceState>(*machine, ActorStates::PlayerAfterPerformance);
        // Taken before the change of state, while the guest still stands where it was called.
        const Pose pose = actor.MoveableTransform().WorldPose();
        machine->ChangeState(ActorStates::PlayerPerformanceReaction);
        after->OnStateCompleted.Add(this, &Self::OnActorCompleteAfterPerformanceState);
        // The lambda holds the guest by reference and cannot be named for a single removal, so it
        // is later taken off with RemoveAll.
        machine->StateChanged.Add(this,
                                  [this, &actor](int previous, int) { OnCalledActorStateChanged(actor, previous); });
        _performedActors.push_back({actor, pose, reaction, after});
    }
}

void PlayerPerformanceReactionLogic::OnPlayerPerformed(PerformanceType type) {
    // Remembered before either test, so RunRecall knows the last act even if it was not passed on.
    _lastPerformanceType = type;
    if (type == PerformanceType::HandShaking && !_isInPrimaryPerformanceZone) return;
    if (IsReactionGracePeriodActive()) return;
    OnPlayerPerform(type);
}

// Gives the guests a last act to answer, then sends each one back after a delay of its own.
void PlayerPerformanceReactionLogic::RunRecall() {
    for (const PerformedActor& record : _performedActors) {
        // Without this, a clip still playing would make React record the farewell and not show it.
        if (record.actorPlayerPerformanceReactionState)
            record.actorPlayerPerformanceReactionState->ResetFanAnimationDuration();
    }
    if (!IsReactionGracePeriodActive()) {
        // A good or bad last act is repeated; after a wave or a calm-down the guests applaud
        // instead.
        const bool keeps =
            _lastPerformanceType == PerformanceType::Positive || _lastPerformanceType == PerformanceType::Negative;
        OnPlayerPerform(keeps ? _lastPerformanceType : PerformanceType::Positive);
    }
    const float low = Min(performanceHideDurationMin, performanceHideDurationMax);
    const float high = Max(performanceHideDurationMin, performanceHideDurationMax);
    for (const PerformedActor& record : _performedActors) {
        _recallRoutines.push_back(StartRoutine(RecallActorRoutine(record.actor, Random::Range(low, high))));
    }
    // Cleared after the grace test above, which depends on it. From here a new entry can call
    // guests again, even while some are still waiting to leave.
    isActorsCalled = false;
}

Routine PlayerPerformanceReactionLogic::RecallActorRoutine(Ref<Actor> actor, float delay) {
    co_await Seconds(delay);
    if (!actor) co_return;
    Log::Info("{} call after performance", actor->Owner().Name());
    const Ref<StateMachineModule> machine = actor->GetModule<StateMachineModule>();
    // A guest in a high-priority state is not pulled out of it, only dropped from the record.
    if (!machine || machine->IsCurrentStateHighPriority()) {
        OnActorCompleteAfterPerformanceState(*actor);
    } else if (TryGetPerformanceDataForActor(*actor)) {
        machine->ChangeState(ActorStates::PlayerAfterPerformance);
    }
}

// A guest whose walk back is cut off by a fight or a knockout cannot go back: it is forgotten, as one that was busy so
// when it was recalled is, or it would keep its place in the audience, and be passed over by every show, for good.
void PlayerPerformanceReactionLogic::OnCalledActorStateChanged(Actor& actor, int previous) {
    // Only leaving the walk back matters here. If the next state is an ordinary one, forgetting
    // the guest is left to OnStateCompleted.
    if (previous != int(ActorStates::PlayerAfterPerformance)) return;
    const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>();
    if (machine && machine->IsCurrentStateHighPriority()) OnActorCompleteAfterPerformanceState(actor);
}

// The single way out of the record, reached from the finished walk, a busy recall or a walk broken
// off. A second call for the same guest finds nothing and returns.
void PlayerPerformanceReactionLogic::OnActorCompleteAfterPerformanceState(Actor& actor) {
    const auto found = std::ranges::find_if(_performedActors,
                                            [&](const PerformedActor& record) { return record.actor.Get() == &actor; });
    if (found == _performedActors.end()) return;
    // The listeners go before the record, since found is no longer valid after the erase. Left in
    // place, they would be added again at the guest's next call.
    if (const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>())
        machine->StateChanged.RemoveAll(this);
    if (found->actorPlayerAfterPerformanceState) {
        found->actorPlayerAfterPerformanceState->OnStateCompleted.Remove(this,
                                                                         &Self::OnActorCompleteAfterPerformanceState);
    }
    _performedActors.erase(found);
}

}  // namespace fernwick
