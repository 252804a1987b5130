#pragma once

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace physics {
class Constraint;
struct ConstraintSettings;
}  // namespace physics

enum class ArticulationJointType { Fixed, Prismatic, Revolute, Spherical };

enum class ArticulationDriveType {
    Force,         ///< Stiffness and damping as given.
    Acceleration,  ///< The same, per unit of mass.
    Target,        ///< Goes to the target as hard as the force limit allows.
    Velocity,      ///< Keeps the target velocity as hard as the force limit allows.
};

/// The limits and the spring of one axis of a link, in metres or degrees. Equal limits lock the axis.
struct ArticulationDrive {
    static void Describe(Schema<ArticulationDrive>& schema);

    float lowerLimit = -Infinity;
    float upperLimit = Infinity;
    float stiffness = 0;          ///< Newtons per metre, or newton metres per radian.
    float damping = 0;            ///< The same, per unit of speed.
    float forceLimit = Infinity;  ///< Newtons, or newton metres.
    float target = 0;
    float targetVelocity = 0;
    ArticulationDriveType driveType = ArticulationDriveType::Force;

    bool operator==(const ArticulationDrive&) const = default;
};

/// A link of a jointed thing: a button, a lever, a lid. It hangs on the nearest link above it, and is at position
/// zero where it stands when it wakes. Disabling it freezes it, and enabling it goes on where it left off.
class ArticulationBody final : public PhysicsBody {
public:
    static void Describe(Schema<ArticulationBody>& schema);
    ArticulationBody();
    ~ArticulationBody() override;

    /// None for a root.
    Ref<ArticulationBody> ParentLink() const;
    bool IsRoot() const { return !ParentLink(); }
    bool IsImmovable() const { return _immovable; }
    void SetImmovable(bool immovable);
    /// Takes all its links along.
    void TeleportRoot(Vec3 position, Quat rotation) { Teleport({position, rotation}); }

    ArticulationJointType JointType() const { return _jointType; }
    Axis JointAxis() const { return _axis; }
    void SetJoint(ArticulationJointType type, Axis axis = Axis::X);
    const Pose& Anchor() const { return _anchor; }
    /// Makes the link's present pose its position zero.
    void SetAnchor(const Pose& anchor);

    const ArticulationDrive& Drive(Axis axis) const;
    void SetDrive(Axis axis, const ArticulationDrive& drive);

    /// 0 for a root or a fixed link, 3 for a spherical one.
    int DofCount() const;
    /// Metres or degrees, one component for each degree of freedom: a slider's or hinge's is `[0]`, whatever its axis.
    Vec3 JointPosition() const;
    Vec3 JointVelocity() const;
    /// Takes the links below along, and brings the joint to rest.
    void SetJointPosition(Vec3 position);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Sync() override;
    void OnTransformChanged(TransformChange change) override;
    bool IsHeldStill() const override { return _immovable && IsRoot(); }

    void MatchAnchors();
    physics::ConstraintSettings JointSettings() const;
    Vec3 ByDof(Vec3 linear, Vec3 angular) const;

    bool _immovable = false;  ///< Counts for a root only.
    ArticulationJointType _jointType = ArticulationJointType::Fixed;
    Axis _axis = Axis::X;  ///< Of the anchor: what a prismatic link slides along, or a revolute one turns about.
    Pose _anchor;          ///< The joint, in the link's own space.
    ArticulationDrive _xDrive;
    ArticulationDrive _yDrive;
    ArticulationDrive _zDrive;

    physics::Slab<physics::Constraint>::Ptr _joint;
    Ref<ArticulationBody> _parent;
    Pose _parentAnchor;
    Vec3 _keptVelocity;
    Vec3 _keptAngularVelocity;
};

}  // namespace engine
