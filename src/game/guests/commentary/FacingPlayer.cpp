/*
 * Helpers that turn an actor's body towards a target and lock its gaze on the player, each doing
 * nothing when it lacks what it needs.
 */
#include "game/guests/commentary/FacingPlayer.h"

#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"

namespace fernwick {

// The routine keeps these references while it waits for the turn, so the objects must outlive it.
Routine TurnToFace(LocomotionAnimatorModule& locomotion, const SceneObject& root, SceneObject& target,
                   float thresholdDegrees) {
    const Vec3 direction = Normalized(Flat(target.Position() - root.Position()));
    // A normalized direction this short means the target has no flat offset to turn towards.
    if (LengthSquared(direction) <= 1e-4f) co_return;
    if (Abs(SignedAngle(Flat(root.Forward()), direction, Vector::Up)) < thresholdDegrees) co_return;
    co_await locomotion.TurnToDirection(direction, false, &target, 1);
    locomotion.Stop();
}

void LockGazeOnPlayer(AttentionModule* attention, const EyeTargets* eyeTargets) {
    if (!attention || !eyeTargets) return;
    const auto* players = eyeTargets->GetEyeTargetsByType(EyeTargetType::Player);
    if (players && !players->empty()) attention->LockTarget(players->front());
}

}  // namespace fernwick
