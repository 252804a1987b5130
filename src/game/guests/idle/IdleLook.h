#pragma once

#include "game/core/Game.h"

namespace fernwick {

class EmotionsModule;
class HeadIKModule;
class Actor;
class IFightStarter;

/// How far a guest turns its body and head towards what it looks at, if it has a head that turns; a negative weight
/// is the module's own.
void SetLookWeights(HeadIKModule* headIK, float bodyWeight, float headWeight);
/// Holds the feeling until something else changes it.
void HoldEmotion(EmotionsModule* emotions, int emotion);
/// A guest whose own thing was taken from it fights the player for it, if it knows how to fight.
void StartFightOverTakenItem(IFightStarter* fights, Actor& actor);

}  // namespace fernwick
