#pragma once

#include "game/core/Game.h"

namespace fernwick {

class StateMachineModule;

/// Changes to the state when the actor has one, and otherwise goes on with its activities, a frame later so that the
/// state that asks has ended first. Unless `expected` is false, a missing state is warned of.
void ChangeStateOrGoOn(StateMachineModule& machine, int stateID, bool expected = true);

}  // namespace fernwick
