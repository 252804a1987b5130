/*
 * Moves a hand's reach weight one IK pass at a time, with the time step that matches the
 * animator's update mode.
 */
#include "game/actors/ik/HandReachFade.h"

#include "engine/animation/Animator.h"
#include "game/core/Game.h"

namespace fernwick {

bool HandReachFade::Step(const Animator& animator, float duration) {
    const float dt = animator.UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::FixedStep;
    // A pass of 0.02 s over 0.5 s changes the weight by 0.04; a duration of 0 jumps the whole way.
    const float change = duration > 0 ? dt / duration : 1.f;
    if (isWanted && weight < 1) weight += change;
    if (!isWanted && weight > 0) weight -= change;
    if (weight < 0) return false;
    weight = std::min(weight, 1.f);
    return true;
}

}  // namespace fernwick
