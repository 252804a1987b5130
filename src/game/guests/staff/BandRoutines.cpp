/*
 * Holds the stage moves as free coroutines that borrow the caller's modules by reference across
 * their waits, so those modules must outlive the routine or the caller must stop it first.
 */
#include "game/guests/staff/BandRoutines.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

Routine FaceThePost(LocomotionAnimatorModule& locomotion, AnimatorModule& animator, SceneObject& post,
                    float threshold) {
    const Vec3 forward = post.Forward();
    // A post without a usable facing leaves the actor as it stands.
    if (LengthSquared(forward) <= 0.0001f) co_return;
    if (std::abs(SignedAngle(animator.Root().Forward(), forward, Vector::Up)) <= threshold) co_return;
    // Forced rotation is off just while the turn plays; both early exits leave it untouched.
    locomotion.SetForceRotateToTarget(false);
    co_await locomotion.TurnToDirection(forward, false, &post, 0.1f);
    locomotion.SetForceRotateToTarget(true);
}

Routine StepAwayAfterTheSong(AnimatorModule& animator, StateMachineModule& machine, float crossfade, float wait) {
    animator.CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, crossfade);
    co_await Seconds(wait);
    machine.NextActicityState();
}

}  // namespace fernwick
