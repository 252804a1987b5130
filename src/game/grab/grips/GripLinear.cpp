/*
 * Holds anywhere along a line between two points. NearestPoint gives both the hold position and
 * the distance, so the distance is measured to where the hand would go.
 */
#include "game/grab/grips/GripLinear.h"

#include "game/core/utilities/GeometryUtilities.h"
#include "game/grab/grips/GripGeometry.h"

namespace fernwick {

void GripLinear::Describe(Schema<GripLinear>& schema) {
    schema.Extends<GripBase>()
        .Required("grabPointRightFrom", &GripLinear::_grabPointRightFrom)
        .Required("grabPointRightTo", &GripLinear::_grabPointRightTo)
        .Field("grabPointLeftFrom", &GripLinear::_grabPointLeftFrom)
        .Field("grabPointLeftTo", &GripLinear::_grabPointLeftTo)
        .Field("fixedRotation", &GripLinear::_fixedRotation)
        .Field("allowUpsideDownGrab", &GripLinear::_allowUpsideDownGrab);
}

const SceneObject& GripLinear::From(HandType hand) const {
    // Each end falls back to the right hand's by itself, so a left hand may mix one left point
    // with one right.
    return hand == HandType::Left && _grabPointLeftFrom ? *_grabPointLeftFrom : *_grabPointRightFrom;
}

const SceneObject& GripLinear::To(HandType hand) const {
    return hand == HandType::Left && _grabPointLeftTo ? *_grabPointLeftTo : *_grabPointRightTo;
}

Vec3 GripLinear::NearestPoint(HandType hand, Vec3 point) const {
    // Stays within the segment: for a line from x = 0 to 1, a hand on it at 1.3 gets 1, and its
    // squared distance is 0.09.
    return Utilities::GetClosestPointOnFiniteLine(point, From(hand).Position(), To(hand).Position());
}

Pose GripLinear::GetGrabPoint(HandType hand, const Pose& attachPoint) {
    const Vec3 position = NearestPoint(hand, attachPoint.position);
    if (_fixedRotation) return {position, From(hand).Rotation()};
    const Vec3 forward = ProjectOnPlane(attachPoint.Forward(), Owner().Up());
    return {position, HoldRotation(forward, From(hand).Up(), attachPoint, _allowUpsideDownGrab)};
}

float GripLinear::GetDistanceSquared(HandType hand, Vec3 from) const {
    // Weight plays no part here.
    return DistanceSquared(from, NearestPoint(hand, from));
}

}  // namespace fernwick
