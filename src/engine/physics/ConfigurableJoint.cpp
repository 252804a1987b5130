/*
 * Translates the motions, limits and drives of a joint into the settings of a constraint, axis by
 * axis. `Loosen` writes the bounds and drives and ends with `Aim`, which fills in the targets.
 * `Joint::Sync` calls `Aim` alone when nothing but targets may have changed, so `Aim` must not
 * rely on `Loosen` having just run.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/simulation/Constraint.h"

namespace engine {

void ConfigurableJoint::Describe(Schema<ConfigurableJoint>& schema) {
    schema.Extends<Joint>()
        .Field("motion", &ConfigurableJoint::_motion)
        .Field("angularMotion", &ConfigurableJoint::_angularMotion)
        .Field("linearLimit", &ConfigurableJoint::_linearLimit)
        .Field("angularLimits", &ConfigurableJoint::_angularLimits)
        .Field("linearLimitSpring", &ConfigurableJoint::_linearLimitSpring)
        .Field("angularLimitSpring", &ConfigurableJoint::_angularLimitSpring)
        .Field("linearDrive", &ConfigurableJoint::_linearDrive)
        .Field("rotationDriveMode", &ConfigurableJoint::_rotationDriveMode)
        .Field("angularDrive", &ConfigurableJoint::_angularDrive)
        .Field("slerpDrive", &ConfigurableJoint::_slerpDrive)
        .Field("targetPosition", &ConfigurableJoint::_targetPosition)
        .Field("targetVelocity", &ConfigurableJoint::_targetVelocity)
        .Field("targetRotation", &ConfigurableJoint::_targetRotation)
        .Field("targetAngularVelocity", &ConfigurableJoint::_targetAngularVelocity);
}

Vec3 ConfigurableJoint::CurrentAngles() const {
    // `Simulated` applies pending changes first. The angles are zero while the constraint is out
    // of the world.
    const physics::Constraint* constraint = Simulated();
    return constraint ? constraint->Positions().angular * RadToDeg : Vec3();
}

void ConfigurableJoint::Loosen(physics::ConstraintSettings& settings) const {
    const bool slerps = _rotationDriveMode == RotationDriveMode::Slerp;
    // With neither a distance nor a spring, a limited axis has no room to move and is treated as
    // locked.
    const bool hasLeeway = _linearLimit > 0 || _linearLimitSpring.IsActive();
    // A single limited axis can have a plain range. Several share one tether, which measures their
    // combined offset: with a limit of 2, offsets of 1.5 on both X and Y are too far, at about
    // 2.12.
    const bool slides = std::ranges::count(_motion.values, JointMotion::Limited) == 1;

    for (int i = 0; i < 3; ++i) {
        physics::Freedom& linear = settings.linear[i];
        linear = {-Infinity, Infinity, _linearDrive.values[i]};
        if (_motion.values[i] == JointMotion::Locked || (_motion.values[i] == JointMotion::Limited && !hasLeeway)) {
            linear.low = linear.high = 0;
        } else if (_motion.values[i] == JointMotion::Limited && slides && _linearLimit > 0) {
            linear.low = -_linearLimit;
            linear.high = _linearLimit;
        } else if (_motion.values[i] == JointMotion::Limited) {
            // Also taken by a single limited axis whose limit is zero but has a spring: it gets a
            // tether of length 0.
            settings.tetheredAxes[i] = 1;
        }

        AngleRange range = _angularLimits.values[i];
        if (_angularMotion.values[i] == JointMotion::Locked) range = {};
        if (_angularMotion.values[i] == JointMotion::Free) range = {-Infinity, Infinity};
        // Infinite bounds stay infinite through the conversion. In slerp mode all three axes carry
        // the same drive.
        settings.angular[i] = {range.low * DegToRad, range.high * DegToRad,
                               slerps ? _slerpDrive : _angularDrive.values[i]};
    }
    settings.tetherLength = _linearLimit;
    settings.linearLimitSpring = _linearLimitSpring;
    settings.angularLimitSpring = _angularLimitSpring;
    Aim(settings);
}

void ConfigurableJoint::Aim(physics::ConstraintSettings& settings) const {
    for (int i = 0; i < 3; ++i) {
        settings.linear[i].target = _targetPosition[i];
        settings.linear[i].targetSpeed = _targetVelocity[i];
        settings.angular[i].targetSpeed = _targetAngularVelocity[i];
    }
    // The field holds the inverse of the wanted turn, so inverting it gives the turn itself. It is
    // normalized first, as callers may set any quaternion.
    const Quat target = Inverse(Normalized(_targetRotation));
    if (_rotationDriveMode == RotationDriveMode::Slerp) {
        settings.slerpTarget = target;
    } else {
        // Separate drives each need an angle of their own, so the turn is split into twist and
        // swings.
        const Vec3 angles = settings.AnglesOf(target);
        for (int i = 0; i < 3; ++i) settings.angular[i].target = angles[i];
    }
}

}  // namespace engine
