/*
 * Gives a seated guest a neutral face and a light turn of the head for as long as it sits.
 */
#include "game/guests/idle/IdleSittingState.h"

#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

void IdleSittingState::Describe(Schema<IdleSittingState>& schema) { schema.Extends<GuestIdleStateBase>(); }

void IdleSittingState::OnStartState() {
    GuestIdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    SetLookWeights(_headIKModule, 0, 0.3f);
}

void IdleSittingState::OnEndState() {
    // Negative weights hand the gaze back to the head module's own settings.
    SetLookWeights(_headIKModule, -1, -1);
    GuestIdleStateBase::OnEndState();
}

}  // namespace fernwick
