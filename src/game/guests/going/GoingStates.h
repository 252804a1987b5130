#pragma once

#include <functional>

#include "game/core/Game.h"
#include "game/guests/points/WorldPointType.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class LocomotionAnimatorModule;
class StateBase;
class StateMachineModule;

/// Changes to the state when the actor has one, and otherwise goes on with its activities, a frame later so that the
/// state that asks has ended first. Unless `expected` is false, a missing state is warned of.
void ChangeStateOrGoOn(StateMachineModule& machine, int stateID, bool expected = true);

/// Waits for the walk to end; one that is going nowhere, the guest hemmed in or with no way there, it stops where the
/// guest stands, so that whoever waits on it can go on with what comes next. `gaveUp`, when given, says which it was.
Routine WalkOrGiveUp(Ref<LocomotionAnimatorModule> locomotion, RoutineHandle walk, bool* gaveUp = nullptr);

/// Walks the guest to the point it has taken, turning at the end to the point's facing unless `turnAtEnd` is false,
/// and says in `arrived` whether it got there. One that gives the walk up lets the point go and forgets it as the place
/// where it last stood, so that what it does next does not hold the point again from where it stands, and another
/// guest can have it.
Routine WalkToPoint(Ref<LocomotionAnimatorModule> locomotion, SceneObject& point, ActorWorldPoints& points,
                    Actor& actor, bool& arrived, bool turnAtEnd = true);

/// Takes a free point of the type for the guest into `point`. When every one is taken, or the guest has no points, it
/// leaves `point` empty and goes on to the next activity a frame later, which ends the state; its step should then end.
Routine TakeTypePointOrGoOn(StateBase& state, const Ref<ActorWorldPoints>& points, Actor& actor, WorldPointType type,
                            Ref<SceneObject>& point);

/// As `WalkToPoint`, for a state that walks only to do something at the point: a guest that gives the walk up does
/// none of it from where it stands. It lets go of what the state had readied for the point (`letGo`, when given) and
/// goes on to its next activity, which ends the state; its step should then end too.
Routine WalkToPointOrGoOn(StateBase& state, Ref<LocomotionAnimatorModule> locomotion, SceneObject& point,
                          ActorWorldPoints& points, Actor& actor, bool& arrived, std::function<void()> letGo = nullptr);

}  // namespace fernwick
