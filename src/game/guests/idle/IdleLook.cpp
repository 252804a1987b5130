/*
 * Small helpers that the idle states share for gaze, mood and fights; each accepts a null module,
 * so callers can pass on optional ones unchecked.
 */
#include "game/guests/idle/IdleLook.h"

#include "game/actors/body/health/IFightState.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"

namespace fernwick {

void SetLookWeights(HeadIKModule* headIK, float bodyWeight, float headWeight) {
    if (!headIK) return;
    headIK->SetBodyWeight(bodyWeight);
    headIK->SetHeadWeight(headWeight);
}

void HoldEmotion(EmotionsModule* emotions, int emotion) {
    if (emotions) emotions->ChangeEmotion(FaceBlendshapes(emotion), EmotionsModule::Forever, 1);
}

// Without a fight starter the guest only logs a warning and carries on with its state.
void StartFightOverTakenItem(IFightStarter* fights, Actor& actor) {
    // Whoever took it, it is the player who gets the blame.
    if (fights) {
        fights->FightWithPlayer(actor);
    } else {
        Log::Warning("{} has nobody to start its fight over what was taken from it", actor.Owner().Path());
    }
}

}  // namespace fernwick
