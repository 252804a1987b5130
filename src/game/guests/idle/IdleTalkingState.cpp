/*
 * Wraps the shared guest idle start and end, adding only a head weight of 0.5 with the body kept
 * out of the turn.
 */
#include "game/guests/idle/IdleTalkingState.h"

#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

void IdleTalkingState::Describe(Schema<IdleTalkingState>& schema) { schema.Extends<GuestIdleStateBase>(); }

void IdleTalkingState::OnStartState() {
    GuestIdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0.5f);
}

void IdleTalkingState::OnEndState() { GuestIdleStateBase::OnEndState(); }

}  // namespace fernwick
