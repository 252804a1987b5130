/*
 * Places objects by geometry alone: aligning one so that its anchor meets a target, bringing a
 * child round its parent to a target's bearing, and scaling about a pivot. One function works out
 * the aligned pose without touching the scene, and the setters apply it. Bearings too short to
 * have a direction leave the child as it is.
 */
#include "game/core/utilities/TransformUtilities.h"

namespace fernwick::Utilities {
namespace {

constexpr float MinRadius = 1e-6f;

}  // namespace

Pose AlignTransformByAnchor(const SceneObject& object, const SceneObject& anchor, const Pose& target) {
    // The world turn that takes the anchor's rotation to the target's. The offset from anchor to
    // object is turned by it too, which keeps the pair rigid. Unturned, with the object at x = 0,
    // its anchor at 1 and the target at 5, the object goes to 4.
    const Quat turn = target.rotation * Inverse(anchor.Rotation());
    return {target.position + turn * (object.Position() - anchor.Position()), turn * object.Rotation()};
}

void AlignTransformByAnchorSet(SceneObject& object, const SceneObject& anchor, const Pose& target) {
    object.SetWorldPose(AlignTransformByAnchor(object, anchor, target));
}

void AlignTransformByAnchorSet(SceneObject& object, const SceneObject& anchor, const SceneObject& target,
                               bool useRotate) {
    const Pose aligned = AlignTransformByAnchor(object, anchor, target);
    object.SetWorldPose({aligned.position, useRotate ? aligned.rotation : object.Rotation()});
}

void SnapChildToRotation(const SceneObject& parent, SceneObject& child, Vec3 targetWorld) {
    const Vec3 up = parent.Up();
    const Vec3 toChild = ProjectOnPlane(child.Position() - parent.Position(), up);
    const Vec3 toTarget = ProjectOnPlane(targetWorld - parent.Position(), up);
    if (Length(toChild) < MinRadius || IsZero(toTarget)) return;
    child.SetRotation(AngleAxis(SignedAngle(toChild, toTarget, up), up) * child.Rotation());
}

void SnapChildToPosition(const SceneObject& parent, SceneObject& child, Vec3 targetWorld) {
    const Vec3 local = child.LocalPosition();
    // Height is left out of the radius and put back at the end, so the child stays on its circle
    // at its own level.
    const float radius = Length(Flat(local));
    const Vec3 bearing = Normalized(Flat(parent.InverseTransformPoint(targetWorld)));
    if (radius < MinRadius || IsZero(bearing)) return;
    child.SetLocalPosition(WithY(bearing * radius, local.y));
}

void ScaleAround(SceneObject& target, const SceneObject* pivot, Vec3 newScale) {
    const float oldScale = target.LocalScale().x;
    target.SetLocalScale(newScale);
    // From a scale of zero there is no telling where the pivot was.
    if (!pivot || oldScale == 0) return;
    // Unclamped, as growth takes the ratio past 1. With the pivot at 2, the object at 4 and a
    // scale going from 1 to 3, the object moves to 2 + 2 * 3 = 8. Both positions are local, so the
    // two need the same parent.
    target.SetLocalPosition(LerpUnclamped(pivot->LocalPosition(), target.LocalPosition(), newScale.x / oldScale));
}

}  // namespace fernwick::Utilities
