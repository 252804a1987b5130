#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/physics/JointDrive.h"
#include "engine/physics/simulation/Body.h"

namespace engine::physics {

/// One of a joint's six ways to move, in metres or radians. Equal limits lock it.
struct Freedom {
    float low = 0;
    float high = 0;
    JointDrive drive;
    float target = 0;
    float targetSpeed = 0;

    bool IsLocked() const { return high <= low; }
    bool IsDriven() const { return !IsLocked() && drive.IsActive(); }
    bool operator==(const Freedom&) const = default;
};

/// Everything is measured as the body's frame seen from the base's frame.
struct ConstraintSettings {
    Pose frame;      ///< In the body's space.
    Pose baseFrame;  ///< In the base's space.
    std::array<Freedom, 3> linear;
    std::array<Freedom, 3> angular;

    Vec3 tetheredAxes;  ///< 1 for each linear axis that counts towards the tether.
    float tetherLength = 0;
    JointDrive linearLimitSpring;  ///< Limits are hard unless these are active.
    JointDrive angularLimitSpring;

    std::optional<Quat> slerpTarget;  ///< Stands in for the three angular targets.

    int TwistAxis() const;
    /// The swing and twist of a rotation of the frame.
    Vec3 AnglesOf(Quat rotation) const;
    bool operator==(const ConstraintSettings&) const = default;
};

/// One equation for the solver, on `Dot(linear, v - vBase) + Dot(angular, w) - Dot(baseAngular, wBase)`: the rate at
/// which `error` grows.
struct ConstraintRow {
    enum class Kind { Lock, Limit, Drive };

    Vec3 linear;
    Vec3 angular;
    Vec3 baseAngular;
    Kind kind = Kind::Lock;
    int slot = 0;     ///< Names the row from step to step.
    float error = 0;  ///< For a limit, the room that is left.
    JointDrive spring;
    float targetSpeed = 0;
};

/// The one joint behind all the joint components and articulations. Bullet's six-axis joints work in Euler angles
/// and cannot pass 90 degrees about their middle axis; this one measures swing and twist, and drives by quaternion.
class Constraint {
public:
    struct Coordinates {
        Vec3 linear;
        Vec3 angular;
    };

    Body* body = nullptr;
    Body* base = nullptr;  ///< None for the world.
    bool bodiesCollide = false;
    ConstraintSettings settings;

    bool isSlack = false;  ///< Holds nothing, but still keeps the two from colliding.
    /// Keeps its island awake while it is out of its limits, so that what something shoved past them is never left
    /// there asleep.
    bool restsOnlyWithin = false;

    bool inWorld = false;
    uint64_t order = 0;  ///< Which joined the world first: islands solve their joints in this order.
    uint32_t visitedAt = 0;
    int strainedSteps = 0;          ///< For so many more, its island is solved in smaller steps.
    std::array<float, 19> loads{};  ///< The force of each row in the last step, by slot.
    Vec3 force;                     ///< On the body, in the last step.
    Vec3 torque;

    Body* Other(const Body& one) const { return &one == body ? base : body; }
    Pose WorldFrame() const { return body->pose * settings.frame; }
    Pose WorldBaseFrame() const { return base ? base->pose * settings.baseFrame : settings.baseFrame; }
    bool HasSpring() const;
    /// Whether it leaves the body free every way, with no lock, limit, drive or tether, as a chair's is until somebody
    /// sits on it: it gives the solver no rows, and ties the body to nothing.
    bool IsFree() const;
    /// Whether it is coming apart, is whirling, or pulls too hard on a light body for a whole step to follow; or
    /// nearly so, with a `share` of the limits.
    bool IsStrained(float deltaTime, float share = 1) const;

    Coordinates Positions() const;
    /// Whether every way it moves is within its limits, or as near them as the slack allows.
    bool IsWithinLimits(float linearSlack, float angularSlack) const;
    Coordinates Speeds() const;
    /// The body's frame in the base's frame at these positions.
    Pose PoseAt(const Coordinates& positions) const;

    /// How far each end's anchor lies from the centre of its body.
    struct Levers {
        float body = 0;
        float base = 0;  ///< None for the world.
    };
    /// Locks come first. Returns the levers where the rows were measured, or nothing for a slack joint.
    std::optional<Levers> BuildRows(float deltaTime, std::vector<ConstraintRow>& rows) const;

private:
    struct Measure {
        std::array<ConstraintRow, 6> axes;  ///< Linear, then angular, each with its position as `error`.
        Pose frame, baseFrame;              ///< Where they were measured, in the world.
        Vec3 center, baseCenter;            ///< Of the two bodies' masses.
    };

    Measure Measured() const;
    float SpeedAlong(const ConstraintRow& row) const;
    void AddLimits(const Measure& measure, float deltaTime, std::vector<ConstraintRow>& rows) const;
    void AddDrives(const Measure& measure, std::vector<ConstraintRow>& rows) const;
    void AddQuaternionDrive(const Measure& measure, std::vector<ConstraintRow>& rows) const;
    const Freedom& FreedomAt(int index) const {
        return index < 3 ? settings.linear[index] : settings.angular[index - 3];
    }
};

}  // namespace engine::physics
