#pragma once

#include <optional>

#include "engine/physics/JointDrive.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/simulation/Slab.h"

namespace engine {

class Joint;

namespace physics {
struct Body;
struct Motion;
}  // namespace physics

enum class ForceMode {
    Force,           ///< Newtons, for the length of the next step.
    Acceleration,    ///< The same, whatever the mass.
    Impulse,         ///< Newton seconds, arriving with the next step.
    VelocityChange,  ///< The same, whatever the mass.
};

/// A set of axes. In content: "XZ".
struct Axes {
    bool x = false;
    bool y = false;
    bool z = false;

    static const Axes All;
    static Axes FromData(const Data& data);
    bool operator==(const Axes&) const = default;
};

inline constexpr Axes Axes::All{true, true, true};

/// What a `RigidBody` and an `ArticulationBody` have in common. It takes in the colliders on its object and below,
/// down to the next body. While it is disabled it stands still and follows its transform, like a kinematic body.
/// Angular velocities are in radians per second.
class PhysicsBody : public PhysicsComponent, private TransformWatcher {
public:
    static void Describe(Schema<PhysicsBody>& schema);
    ~PhysicsBody() override;

    /// Whether forces and contacts move it at this moment.
    bool IsDynamic() const { return IsEnabled() && Owner().IsActive() && !IsHeldStill(); }

    /// The simulated pose, which runs ahead of the transform of an interpolated body.
    Pose GetPose() const;
    Vec3 Position() const { return GetPose().position; }
    Quat Rotation() const { return GetPose().rotation; }
    /// These three put the body and its transform there at once, and meet nothing on the way.
    void Teleport(const Pose& pose);
    void SetPosition(Vec3 position) { Teleport({position, Rotation()}); }
    void SetRotation(Quat rotation) { Teleport({Position(), rotation}); }

    /// Of the centre of mass. A kinematic body reports how it moved in the last step, and ignores writes.
    Vec3 Velocity() const;
    Vec3 AngularVelocity() const;
    Vec3 PointVelocity(Vec3 worldPoint) const;
    void SetVelocity(Vec3 velocity);
    void SetAngularVelocity(Vec3 angularVelocity);
    /// Zeroes both velocities and drops the forces that have not acted yet.
    void Stop();

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A push that never lets up, given again before every step as gravity is, such as a balloon's lift. Unlike
    /// `AddForce` it wakes nothing: once what holds the body against it, a string or the ceiling, keeps it still, the
    /// body falls asleep, and the push acts again from the step in which something wakes it.
    void AddSteadyForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Fades to nothing at the radius (never, if that is 0). `lift` aims it as if it came from so much lower.
    void AddExplosionForce(float force, Vec3 center, float radius, float lift = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    /// Physics steps taken since it was made or put in place. Until a step has moved it, its speed tells nothing of
    /// whether it rests where it was put.
    int StepsSincePlaced() const;

    float Mass() const { return _mass; }
    void SetMass(float mass) { Change(_mass, mass, "mass"); }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { Change(_drag, drag, "drag"); }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { Change(_angularDrag, drag, "drag"); }
    bool UsesGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { Change(_useGravity, use, "gravity"); }
    float MaxAngularSpeed() const { return _maxAngularSpeed; }
    void SetMaxAngularSpeed(float speed) { ChangeBound(_maxAngularSpeed, speed, "speed"); }
    Axes FrozenPosition() const { return _frozenPosition; }
    void FreezePosition(Axes axes) { Change(_frozenPosition, axes, "freeze"); }
    Axes FrozenRotation() const { return _frozenRotation; }
    void FreezeRotation(Axes axes) { Change(_frozenRotation, axes, "freeze"); }

    /// In metres along the body's own axes, whatever its scale. Both follow the colliders until they are set.
    Vec3 CenterOfMass() const;
    Vec3 WorldCenterOfMass() const { return GetPose().TransformPoint(CenterOfMass()); }
    void SetCenterOfMass(Vec3 center);
    void ResetCenterOfMass() { Change(_centerOfMass, std::nullopt, "centre of mass"); }
    bool HasAutomaticCenterOfMass() const { return !_centerOfMass; }
    Vec3 InertiaTensor() const;
    Quat InertiaTensorRotation() const;
    void SetInertiaTensor(Vec3 tensor, Quat rotation = IdentityRotation);
    void ResetInertiaTensor() { Change(_inertiaTensor, std::nullopt, "tensor"); }
    bool HasAutomaticInertiaTensor() const { return !_inertiaTensor; }

    bool DetectsCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect) { Change(_detectCollisions, detect, "detection"); }
    LayerMask IncludeLayers() const { return _includeLayers; }
    void SetIncludeLayers(LayerMask layers) { Change(_includeLayers, layers, "mask"); }
    LayerMask ExcludeLayers() const { return _excludeLayers; }
    void SetExcludeLayers(LayerMask layers) { Change(_excludeLayers, layers, "mask"); }
    bool HearsKinematicContacts() const { return _kinematicContacts; }
    void SetHearKinematicContacts(bool hear) { Change(_kinematicContacts, hear, "contacts"); }
    bool IsQueryOnly() const { return _queryOnly; }
    /// Found by every query as it is, but met by nothing, as if it excluded every layer.
    void SetQueryOnly(bool queryOnly) { Change(_queryOnly, queryOnly, "contacts"); }

    float SleepThreshold() const;
    void SetSleepThreshold(float threshold);
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int count) { Change(_solverIterations, count, "count"); }
    bool IsContinuous() const { return _continuous; }
    void SetContinuous(bool continuous) { Change(_continuous, continuous, "detection"); }
    bool Interpolates() const { return _interpolate; }
    void SetInterpolate(bool interpolate) { _interpolate = interpolate; }

protected:
    PhysicsBody();

    void Inject(Container&) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Sync() override;
    void OnTransformChanged(TransformChange change) override;

    /// Kinematic by its own wish.
    virtual bool IsHeldStill() const = 0;
    /// Hands over a change between kinematic and dynamic at once, since it ends all motion.
    void ApplyFilter();
    /// See `RigidBody::MovePosition`.
    void Move(const Pose& pose);
    /// Where the moves so far will leave it.
    Pose Destination() const;
    /// Between `Awake` and `OnDestroy`.
    bool IsInWorld() const { return _inWorld; }
    physics::Body& Simulated() const { return *_body; }

private:
    friend class ArticulationBody;
    friend class Collider;
    friend class Joint;
    friend class PhysicsSystem;

    void ApplySettings();
    void FollowTransform();
    void Show(const Pose& pose);
    void Push(const physics::Motion& push, ForceMode mode);
    void TellJoints();
    void TellCollidersBelow();
    void MakeRoomForColliders();

    float _mass = 1;              ///< Kilograms.
    float _drag = 0;              ///< The rate at which speed decays, per second.
    float _angularDrag = 0.05f;   ///< The same for spin.
    float _maxAngularSpeed = 50;  ///< Radians per second.
    bool _useGravity = true;
    Axes _frozenPosition;  ///< Axes of the world.
    Axes _frozenRotation;  ///< Axes of its own.
    std::optional<Vec3> _centerOfMass;
    std::optional<Vec3> _inertiaTensor;  ///< Kilogram square metres, about the axes of the rotation below.
    Quat _inertiaTensorRotation;
    bool _detectCollisions = true;         ///< Without it, nothing touches the body and no query finds it.
    LayerMask _includeLayers;              ///< Met even where the layer matrix says no.
    LayerMask _excludeLayers;              ///< Never met.
    bool _kinematicContacts = false;       ///< Kinematic, it still feels other kinematic bodies, though neither pushes.
    bool _queryOnly = false;               ///< Queries find it; nothing touches it.
    std::optional<float> _sleepThreshold;  ///< Joules per kilogram; the world's unless given.
    int _solverIterations = 0;             ///< Counts only when above the solver's own number.
    bool _continuous = false;   ///< When struck hard, it is kept out of resting bodies as well as out of scenery.
    bool _interpolate = false;  ///< The transform glides between steps, one step behind.

    physics::Slab<physics::Body>::Ptr _body;
    std::vector<Ref<Joint>> _joints;  ///< Those that start or end at it.
    Pose _shownPose;                  ///< What the transform and the simulation last agreed on.
    bool _inWorld = false;
    bool _transformMoved = false;
    bool _rescaled = false;
    bool _ledByTransform = true;  ///< The transform is ahead of the simulation, so a step has nothing to write.
    bool _writeQueued = false;
};

}  // namespace engine
