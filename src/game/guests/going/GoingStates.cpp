/*
 * Holds the shared steps of states that walk to a point: taking it, walking, giving up, and moving
 * on when something is lacking. The walking routines build on one another, each adding its own
 * handling of a walk given up. Results come back through references, so the caller's variables
 * must outlive the awaited routine.
 */
#include "game/guests/going/GoingStates.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

// The machine is held by reference handle and tested after the frame, as it may be gone by then.
Routine NextActivityRoutine(Ref<StateMachineModule> machine) {
    co_await NextFrame();
    if (machine) machine->NextActicityState();
}

void GiveUpPoint(ActorWorldPoints& points, Actor& actor) {
    points.ReleasePoint(actor);
    actor.SetTemp(ActorTempValues::LastStayPoint, Ref<SceneObject>{});
}

}  // namespace

void ChangeStateOrGoOn(StateMachineModule& machine, int stateID, bool expected) {
    if (machine.GetStateById(stateID)) {
        machine.ChangeState(stateID);
        return;
    }
    if (expected) {
        Log::Warning("{} has no state {}; it goes on with its activities", machine.Owner().Path(), stateID);
    }
    // Started on the machine and not on the asking state, so the wait isn't tied to a state about
    // to end.
    machine.StartRoutine(NextActivityRoutine(machine));
}

Routine WalkOrGiveUp(Ref<LocomotionAnimatorModule> locomotion, RoutineHandle walk, bool* gaveUp) {
    if (gaveUp) *gaveUp = false;
    co_await Until([&] { return !walk.IsRunning() || !locomotion || locomotion->IsGoingNowhere(); });
    // A walk that ended by itself, or a walker that has gone, is not a walk given up, so the flag
    // stays false.
    if (!walk.IsRunning() || !locomotion) co_return;
    locomotion->Stop();
    if (gaveUp) *gaveUp = true;
}

Routine WalkToPoint(Ref<LocomotionAnimatorModule> locomotion, SceneObject& point, ActorWorldPoints& points,
                    Actor& actor, bool& arrived, bool turnAtEnd) {
    bool gaveUp = false;
    co_await WalkOrGiveUp(
        locomotion,
        locomotion->MoveTo(point, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, turnAtEnd),
        &gaveUp);
    // Set before the point is forgotten, and true for a walk that ended without being given up.
    arrived = !gaveUp;
    if (gaveUp) GiveUpPoint(points, actor);
}

Routine TakeTypePointOrGoOn(StateBase& state, const Ref<ActorWorldPoints>& points, Actor& actor, WorldPointType type,
                            Ref<SceneObject>& point) {
    point = points ? points->TakeTypePoint(actor, type) : nullptr;
    if (point) co_return;
    co_await NextFrame();
    if (const Ref<StateMachineModule> machine = state.StateMachine()) machine->NextActicityState();
}

Routine WalkToPointOrGoOn(StateBase& state, Ref<LocomotionAnimatorModule> locomotion, SceneObject& point,
                          ActorWorldPoints& points, Actor& actor, bool& arrived, std::function<void()> letGo) {
    co_await WalkToPoint(locomotion, point, points, actor, arrived);
    if (arrived) co_return;
    // Runs before the next activity is asked for, while the state is still the current one.
    if (letGo) letGo();
    if (const Ref<StateMachineModule> machine = state.StateMachine()) machine->NextActicityState();
}

}  // namespace fernwick
