/*
 * Maps a hinge's limits, drive and targets onto the first angular axis of its constraint, and
 * reads the current angle back from there. Angles are degrees outside and radians inside.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/simulation/Constraint.h"

namespace engine {

void HingeJoint::Describe(Schema<HingeJoint>& schema) {
    schema.Extends<Joint>()
        .Field("limits", &HingeJoint::_limits)
        .Field("drive", &HingeJoint::_drive)
        .Field("targetAngle", &HingeJoint::_targetAngle)
        .Field("targetSpeed", &HingeJoint::_targetSpeed);
}

float HingeJoint::CurrentAngle() const {
    const physics::Constraint* constraint = Simulated();
    return constraint ? constraint->Positions().angular.x * RadToDeg : 0;
}

void HingeJoint::SetLimits(std::optional<AngleRange> limits) {
    // Taking the limits away needs no check; a range must be accepted first.
    if (!limits || Accept(*limits, "limit")) Change(_limits, limits, "limit");
}

void HingeJoint::Loosen(physics::ConstraintSettings& settings) const {
    const auto [low, high] = _limits.value_or(AngleRange{-Infinity, Infinity});
    // Targets are set here too, as this class has no `Aim` of its own. A limit of 90 becomes about
    // 1.57.
    settings.angular[0] = {low * DegToRad, high * DegToRad, _drive, _targetAngle * DegToRad, _targetSpeed * DegToRad};
}

}  // namespace engine
