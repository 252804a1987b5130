/*
 * Holds at a set point per hand, falling back to the grip's own object. GripFixedAroundAxis first
 * moves that point to suit the hand and then reuses the base pose.
 */
#include "game/grab/grips/GripFixed.h"

#include "game/core/utilities/TransformUtilities.h"
#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

void GripFixed::Describe(Schema<GripFixed>& schema) {
    schema.Extends<GripBase>()
        .Field("grabPointLeft", &GripFixed::_grabPointLeft)
        .Field("grabPointRight", &GripFixed::_grabPointRight)
        .Field("fixedRotation", &GripFixed::_fixedRotation)
        .Field("allowUpsideDownGrab", &GripFixed::_allowUpsideDownGrab);
}

SceneObject& GripFixed::GrabPoint(HandType hand) const {
    const Ref<SceneObject>& point = hand == HandType::Left ? _grabPointLeft : _grabPointRight;
    return point ? *point : Owner();
}

Pose GripFixed::GetGrabPoint(HandType hand, const Pose& attachPoint) {
    const Pose point = GrabPoint(hand).WorldPose();
    // Without a fixed rotation the hand's forward is flattened onto the plane across the owner's
    // up, so only its heading counts.
    const Vec3 forward = _fixedRotation ? point.Forward() : ProjectOnPlane(attachPoint.Forward(), Owner().Up());
    return {point.position, HoldRotation(forward, point.Up(), attachPoint, _allowUpsideDownGrab)};
}

float GripFixed::GetDistanceSquared(HandType hand, Vec3 from) const {
    return DistanceSquared(from, GrabPoint(hand).Position()) / Weight();
}

void GripFixedAroundAxis::Describe(Schema<GripFixedAroundAxis>& schema) { schema.Extends<GripFixed>(); }

Pose GripFixedAroundAxis::GetGrabPoint(HandType hand, const Pose& attachPoint) {
    // Without a separate point there is nothing to swing.
    if (SceneObject& point = GrabPoint(hand); &point != &Owner()) {
        Utilities::SnapChildToRotation(Owner(), point, attachPoint.position);
        Utilities::SnapChildToPosition(Owner(), point, attachPoint.position);
    }
    return GripFixed::GetGrabPoint(hand, attachPoint);
}

float GripFixedAroundAxis::GetDistanceSquared(HandType, Vec3 from) const {
    // Measured to the owner, as the point stays where the last grab query left it. A hand 0.3 m
    // away gives 0.09 at weight 1.
    return DistanceSquared(from, Owner().Position()) / Weight();
}

}  // namespace fernwick
