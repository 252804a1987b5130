#pragma once

#include "engine/physics/JointDrive.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace physics {
class Constraint;
struct ConstraintSettings;
}  // namespace physics

/// Degrees. In content: [low, high], or one number for as much either way.
struct AngleRange {
    float low = 0;
    float high = 0;

    static AngleRange FromData(const Data& data);
    bool operator==(const AngleRange&) const = default;
};

inline bool IsFinite(AngleRange range) { return IsFinite(range.low) && IsFinite(range.high); }

/// Ties the body on its object to another body, or to the world. Its rest pose is the pose that the two have when it
/// is first enabled or is connected anew. It is slack while either object is inactive or the other body is destroyed.
class Joint : public PhysicsComponent {
public:
    static void Describe(Schema<Joint>& schema);
    ~Joint() override;

    /// Raised with the force that broke it. The joint is then destroyed.
    Event<float> OnBreak;

    /// None for the world.
    Ref<PhysicsBody> ConnectedBody() const { return _connectedBody; }
    void Connect(PhysicsBody* body);

    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(Vec3 anchor);
    Vec3 ConnectedAnchor() const { return _connectedAnchor.value_or(_matchedAnchor); }
    /// Ends the automatic choice, which is the point where the anchor lies at rest.
    void SetConnectedAnchor(Vec3 anchor);
    void ResetConnectedAnchor();
    bool HasAutomaticConnectedAnchor() const { return !_connectedAnchor; }

    Vec3 GetAxis() const { return _axis; }
    void SetAxis(Vec3 axis) { Change(_axis, axis, "axis"); }
    Vec3 SecondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(Vec3 axis) { Change(_secondaryAxis, axis, "axis"); }
    bool BodiesCollide() const { return _enableCollision; }
    void SetEnableCollision(bool enable) { Change(_enableCollision, enable, "switch"); }
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force) { ChangeBound(_breakForce, force, "force"); }
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque) { ChangeBound(_breakTorque, torque, "torque"); }

    /// What it applied to the body on its own object in the last step, as world vectors.
    Vec3 CurrentForce() const;
    Vec3 CurrentTorque() const;

protected:
    Joint();

    /// Opens up what may move. All six axes start out locked.
    virtual void Loosen(physics::ConstraintSettings& settings) const = 0;
    /// Writes what the drives aim at, over settings that `Loosen` has made, for a change made by `ChangeTarget`.
    virtual void Aim(physics::ConstraintSettings&) const {}
    /// As `Change`, for what only aims the drives: the next sync hands over the aim alone, as a ragdoll's drives are
    /// aimed anew every frame while nothing else of the joint changes.
    template <class T>
    void ChangeTarget(T& setting, const std::type_identity_t<T>& value) {
        if (setting == value || !Accept(value, "target")) return;
        setting = value;
        RequestSyncOfPose();
    }
    /// Null while it is slack.
    const physics::Constraint* Simulated() const;

private:
    friend class PhysicsBody;

    void OnEnable() override;
    void OnDisable() override;
    void Sync() override;

    bool IsTiedToWorld() const { return _connectedBody.Handle() == ObjectHandle(); }
    void TakeRestPose();
    void MatchAnchor();
    void Register(PhysicsBody* body);
    void BreakIfOverloaded();

    Ref<PhysicsBody> _connectedBody;
    Vec3 _anchor;                          ///< In its object's space.
    std::optional<Vec3> _connectedAnchor;  ///< In the connected body's space, or the world's.
    Vec3 _axis = Vector::Right;            ///< The joint's X, in its object's space.
    Vec3 _secondaryAxis = Vector::Up;      ///< The joint's Y.
    bool _enableCollision = false;         ///< Whether the two bodies still bump into each other.
    float _breakForce = Infinity;          ///< Newtons.
    float _breakTorque = Infinity;         ///< Newton metres.

    physics::Slab<physics::Constraint>::Ptr _constraint;
    Ref<PhysicsBody> _body;
    std::optional<Quat> _restRotation;  ///< Of the body, in the connected body's space.
    Vec3 _matchedAnchor;
    bool _watchesLoad = false;
};

}  // namespace engine
