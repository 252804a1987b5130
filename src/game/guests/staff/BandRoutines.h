#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;
class LocomotionAnimatorModule;
class StateMachineModule;

// What the band on the stage does alike, the DJ, the drummer and the singer.

/// Turns an actor on its spot to face its post's way, when it faces more than `threshold` degrees off it.
Routine FaceThePost(LocomotionAnimatorModule& locomotion, AnimatorModule& animator, SceneObject& post, float threshold);

/// When the song is over: a plain stance, blended in over `crossfade` seconds, and after `wait` seconds the actor's
/// next activity.
Routine StepAwayAfterTheSong(AnimatorModule& animator, StateMachineModule& machine, float crossfade, float wait);

}  // namespace fernwick
