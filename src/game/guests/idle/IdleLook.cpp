#include "game/guests/idle/IdleLook.h"

#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void SetLookWeights(HeadIKModule* headIK, float bodyWeight, float headWeight) {
    if (!headIK) return;
    headIK->SetBodyWeight(bodyWeight);
    headIK->SetHeadWeight(headWeight);
}

void HoldEmotion(EmotionsModule* emotions, int emotion) {
    if (emotions) emotions->ChangeEmotion(FaceBlendshapes(emotion), EmotionsModule::Forever, 1);
}

void StartFightOverTakenItem(StateMachineModule& machine) {
    if (machine.GetStateById(int(ActorStates::ActorFight))) {
        machine.ChangeState(ActorStates::ActorFight);
    } else {
        Log::Warning("StateMachine {} cannot fight for what was taken from it", machine.Owner().Path());
    }
}

}  // namespace fernwick
