#pragma once

#include "engine/physics/Joint.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };

enum class RotationDriveMode {
    PerAxis,  ///< Twist about X and swing about Y and Z each have their own drive.
    Slerp,    ///< One drive turns the shortest way to the target.
};

/// One value for each axis. In content: a list of three, or one for all.
template <class T>
struct PerAxis {
    PerAxis(const T& all = {}) : values{all, all, all} {}
    PerAxis(const T& x, const T& y, const T& z) : values{x, y, z} {}

    static PerAxis FromData(const Data& data) {
        if (!data.IsArray() || data.Size() != 3) return data.As<T>();
        return {data[0].As<T>(), data[1].As<T>(), data[2].As<T>()};
    }

    T& operator[](Axis axis) { return values[static_cast<int>(axis)]; }
    const T& operator[](Axis axis) const { return values[static_cast<int>(axis)]; }
    bool operator==(const PerAxis&) const = default;

    std::array<T, 3> values;
};

template <class T>
requires std::is_class_v<T>
bool IsFinite(const PerAxis<T>& each) {
    return std::ranges::all_of(each.values, [](const T& value) { return IsFinite(value); });
}

/// A joint whose six axes are each free, limited or locked, and may be driven. All start out free. Limits and the
/// target position describe this body as seen from the connected one, along the joint's axes.
class ConfigurableJoint final : public Joint {
public:
    static void Describe(Schema<ConfigurableJoint>& schema);

    const PerAxis<JointMotion>& Motion() const { return _motion; }
    void SetMotion(const PerAxis<JointMotion>& motion) { Change(_motion, motion, "motion"); }
    const PerAxis<JointMotion>& AngularMotion() const { return _angularMotion; }
    void SetAngularMotion(const PerAxis<JointMotion>& motion) { Change(_angularMotion, motion, "motion"); }

    float LinearLimit() const { return _linearLimit; }
    void SetLinearLimit(float distance) { Change(_linearLimit, distance, "limit"); }
    const PerAxis<AngleRange>& AngularLimits() const { return _angularLimits; }
    void SetAngularLimits(const PerAxis<AngleRange>& limits) { Change(_angularLimits, limits, "limit"); }
    const JointDrive& LinearLimitSpring() const { return _linearLimitSpring; }
    void SetLinearLimitSpring(const JointDrive& spring) { Change(_linearLimitSpring, spring, "spring"); }
    const JointDrive& AngularLimitSpring() const { return _angularLimitSpring; }
    void SetAngularLimitSpring(const JointDrive& spring) { Change(_angularLimitSpring, spring, "spring"); }

    const PerAxis<JointDrive>& LinearDrive() const { return _linearDrive; }
    void SetLinearDrive(const PerAxis<JointDrive>& drive) { Change(_linearDrive, drive, "drive"); }
    RotationDriveMode GetRotationDriveMode() const { return _rotationDriveMode; }
    void SetRotationDriveMode(RotationDriveMode mode) { Change(_rotationDriveMode, mode, "mode"); }
    const PerAxis<JointDrive>& AngularDrive() const { return _angularDrive; }
    void SetAngularDrive(const PerAxis<JointDrive>& drive) { Change(_angularDrive, drive, "drive"); }
    const JointDrive& SlerpDrive() const { return _slerpDrive; }
    void SetSlerpDrive(const JointDrive& drive) { Change(_slerpDrive, drive, "drive"); }

    Vec3 TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(Vec3 position) { ChangeTarget(_targetPosition, position); }
    Vec3 TargetVelocity() const { return _targetVelocity; }
    void SetTargetVelocity(Vec3 velocity) { ChangeTarget(_targetVelocity, velocity); }
    Quat TargetRotation() const { return _targetRotation; }
    void SetTargetRotation(Quat rotation) { ChangeTarget(_targetRotation, rotation); }
    Vec3 TargetAngularVelocity() const { return _targetAngularVelocity; }
    void SetTargetAngularVelocity(Vec3 velocity) { ChangeTarget(_targetAngularVelocity, velocity); }

    /// Degrees from the rest pose: twist about X, swing about Y and Z.
    Vec3 CurrentAngles() const;

private:
    void Loosen(physics::ConstraintSettings& settings) const override;
    void Aim(physics::ConstraintSettings& settings) const override;

    PerAxis<JointMotion> _motion = JointMotion::Free;
    PerAxis<JointMotion> _angularMotion = JointMotion::Free;
    float _linearLimit = 0;  ///< Metres between the anchors, over the limited axes together: a rope's length.
    PerAxis<AngleRange> _angularLimits;
    JointDrive _linearLimitSpring;  ///< Limits are hard without these two.
    JointDrive _angularLimitSpring;

    PerAxis<JointDrive> _linearDrive;
    RotationDriveMode _rotationDriveMode = RotationDriveMode::Slerp;
    PerAxis<JointDrive> _angularDrive;
    JointDrive _slerpDrive;

    Vec3 _targetPosition;         ///< Metres.
    Vec3 _targetVelocity;         ///< Metres per second.
    Quat _targetRotation;         ///< The inverse of the wanted turn from the rest pose, in the joint's axes.
    Vec3 _targetAngularVelocity;  ///< Radians per second.
};

}  // namespace engine
