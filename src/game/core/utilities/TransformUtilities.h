#pragma once

#include "game/core/Game.h"

// An anchor is any object that moves rigidly with the one being aligned: a grab point, an attach point.
namespace fernwick::Utilities {

/// The world pose of `object` that would put its anchor exactly on the target. Changes nothing.
Pose AlignTransformByAnchor(const SceneObject& object, const SceneObject& anchor, const Pose& target);
inline Pose AlignTransformByAnchor(const SceneObject& object, const SceneObject& anchor, const SceneObject& target) {
    return AlignTransformByAnchor(object, anchor, target.WorldPose());
}

void AlignTransformByAnchorSet(SceneObject& object, const SceneObject& anchor, const Pose& target);
/// Without `useRotate` it takes the same position but is not turned, so the anchor lands only if it faced right before.
void AlignTransformByAnchorSet(SceneObject& object, const SceneObject& anchor, const SceneObject& target,
                               bool useRotate = true);

/// Turns the child about the parent's up axis, by the angle from its own bearing to the target's.
void SnapChildToRotation(const SceneObject& parent, SceneObject& child, Vec3 targetWorld);
/// Moves the child round the parent's up axis to the target's bearing.
void SnapChildToPosition(const SceneObject& parent, SceneObject& child, Vec3 targetWorld);

/// Scales evenly while a sibling's position stays put; without a pivot, the object's own does.
void ScaleAround(SceneObject& target, const SceneObject* pivot, Vec3 newScale);

}  // namespace fernwick::Utilities
