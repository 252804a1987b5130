/*
 * Flattens the directions to the grip point and to the right hand onto the plane across the
 * owner's up axis, then turns the owner by the signed angle between them.
 */
#include "game/grab/grips/GripRotationToHand.h"

namespace fernwick {

namespace {
/// A hand that is nearer the axis than this gives no direction.
constexpr float DeadZone = 0.01f;
}  // namespace

void GripRotationToHand::Describe(Schema<GripRotationToHand>& schema) {
    schema.Required("rightGripPoint", &GripRotationToHand::_rightGripPoint);
}

void GripRotationToHand::RotateOnce() {
    const Ref<SceneObject> hand = _handsGrabber->AttachPointRight();
    if (!hand || !_rightGripPoint) return;
    const Vec3 axis = Owner().Up();
    const Vec3 toPoint = ProjectOnPlane(_rightGripPoint->Position() - Owner().Position(), axis);
    const Vec3 toHand = ProjectOnPlane(hand->Position() - Owner().Position(), axis);
    // A point at 30 degrees and a hand at 90 about the axis give a turn of 60.
    if (Length(toHand) >= DeadZone)
        Owner().SetRotation(AngleAxis(SignedAngle(toPoint, toHand, axis), axis) * Owner().Rotation());
}

}  // namespace fernwick
