#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Lets the body turn about the joint's axis. Angles are degrees from the rest pose, signed as in `AngleAxis`.
class HingeJoint final : public Joint {
public:
    static void Describe(Schema<HingeJoint>& schema);

    float CurrentAngle() const;

    const std::optional<AngleRange>& Limits() const { return _limits; }
    void SetLimits(std::optional<AngleRange> limits);
    const JointDrive& Drive() const { return _drive; }
    void SetDrive(const JointDrive& drive) { Change(_drive, drive, "drive"); }
    float TargetAngle() const { return _targetAngle; }
    void SetTargetAngle(float degrees) { Change(_targetAngle, degrees, "target"); }
    float TargetSpeed() const { return _targetSpeed; }
    void SetTargetSpeed(float degreesPerSecond) { Change(_targetSpeed, degreesPerSecond, "target"); }

private:
    void Loosen(physics::ConstraintSettings& settings) const override;

    std::optional<AngleRange> _limits;  ///< Without them it turns all the way round.
    JointDrive _drive;
    float _targetAngle = 0;  ///< Degrees; where the spring pulls.
    float _targetSpeed = 0;  ///< Degrees per second; what the damper pulls towards.
};

}  // namespace engine
