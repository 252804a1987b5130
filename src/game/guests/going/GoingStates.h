#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class LocomotionAnimatorModule;
class StateMachineModule;

/// Changes to the state when the actor has one, and otherwise goes on with its activities, a frame later so that the
/// state that asks has ended first. Unless `expected` is false, a missing state is warned of.
void ChangeStateOrGoOn(StateMachineModule& machine, int stateID, bool expected = true);

/// Waits for the walk to end; one that is going nowhere, the guest hemmed in or with no way there, it stops where the
/// guest stands, so that whoever waits on it can go on with what comes next. `gaveUp`, when given, says which it was.
Routine WalkOrGiveUp(Ref<LocomotionAnimatorModule> locomotion, RoutineHandle walk, bool* gaveUp = nullptr);

/// The guest lets go of the point it was walking to and could not reach, and forgets it as the place where it last
/// stood, so that what it does next does not hold the point again from where it stands, and another guest can have it.
void GiveUpPoint(ActorWorldPoints& points, Actor& actor);

}  // namespace fernwick
