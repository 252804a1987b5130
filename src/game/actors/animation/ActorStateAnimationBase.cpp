/*
 * Gives one-state packs a default step, a coroutine that plays nothing.
 */
#include "game/actors/animation/ActorStateAnimationBase.h"

namespace fernwick {

Routine ActorStateAnimation::StepByStep(Ref<AnimatorModule>, Vec2, Vec2, float) { co_return; }

}  // namespace fernwick
