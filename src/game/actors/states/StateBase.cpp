/*
 * Gives states a fallback step routine that ends after one frame.
 */
#include "game/actors/states/StateBase.h"

#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

Routine StateBase::StepByStep() { co_await NextFrame(); }

}  // namespace fernwick
