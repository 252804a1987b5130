#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AttentionModule;
class EyeTargets;
class LocomotionAnimatorModule;

/// Turns the actor on the spot to face the target, when it is at least `thresholdDegrees` off its forward, and
/// stands still after; a threshold of 0 always turns, unless the target is right on top of it.
Routine TurnToFace(LocomotionAnimatorModule& locomotion, const SceneObject& root, SceneObject& target,
                   float thresholdDegrees);

/// Locks the actor's gaze on the first of the scene's player eye targets; with none listed the gaze is left alone.
void LockGazeOnPlayer(AttentionModule* attention, const EyeTargets* eyeTargets);

}  // namespace fernwick
