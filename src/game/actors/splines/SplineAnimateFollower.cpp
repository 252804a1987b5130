/*
 * Places the owner at each world pose a spline animation publishes through its Updated event, so
 * this component keeps no clock or path of its own.
 */
#include "game/actors/splines/SplineAnimateFollower.h"

#include "game/actors/splines/SplineAnimateModified.h"

namespace fernwick {

void SplineAnimateFollower::Describe(Schema<SplineAnimateFollower>& schema) {
    schema.Required("animate", &SplineAnimateFollower::_animate);
}

void SplineAnimateFollower::OnEnable() {
    ListenWhileEnabled(_animate, &SplineAnimateModified::Updated, &SplineAnimateFollower::Follow);
}

void SplineAnimateFollower::Follow(Vec3 position, Quat rotation) { Owner().SetWorldPose({position, rotation}); }

}  // namespace fernwick
