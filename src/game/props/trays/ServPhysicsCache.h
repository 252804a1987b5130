#pragma once

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "game/core/Game.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

class Pickup;

/// What a rigid body was set up with, to build it again after it was taken away.
struct CachedRigidbody {
    Ref<SceneObject> bodyObject;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    std::optional<Vec3> centerOfMass;  ///< None: where the colliders put it.
};

/// A hinge's own settings, beside those that every joint has.
struct CachedHingeSettings {
    std::optional<AngleRange> limits;
    JointDrive drive;
    float targetAngle = 0;
    float targetSpeed = 0;
};

/// A configurable joint's own settings, beside those that every joint has.
struct CachedConfigurableSettings {
    PerAxis<JointMotion> motion;
    PerAxis<JointMotion> angularMotion;
    float linearLimit = 0;
    PerAxis<AngleRange> angularLimits;
    JointDrive linearLimitSpring;
    JointDrive angularLimitSpring;
    PerAxis<JointDrive> linearDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::PerAxis;
    PerAxis<JointDrive> angularDrive;
    JointDrive slerpDrive;
    Vec3 targetPosition{0};
    Vec3 targetVelocity{0};
    Quat targetRotation;
    Vec3 targetAngularVelocity{0};
};

/// What a joint was set up with, and what it tied together, to build it again after it was taken away.
struct CachedJoint {
    Ref<SceneObject> ownerObject;
    Ref<SceneObject> connectedObject;  ///< None: tied to the world.
    Vec3 anchor{0};
    std::optional<Vec3> connectedAnchor;  ///< None: where the anchor lies at rest.
    Vec3 axis = Vector::Right;
    Vec3 secondaryAxis = Vector::Up;
    float breakForce = Infinity;
    float breakTorque = Infinity;
    bool enableCollision = false;
    /// Which joint it was, with its own settings; a fixed joint has none.
    std::variant<std::monostate, CachedHingeSettings, CachedConfigurableSettings> jointType;
};

/// A served item's record of its bodies and joints: it can take them away, keeping their settings, and build them
/// again. Only what was recorded is built: a record that nothing filled builds nothing. The pickup's own body is built
/// as its holders claim it at that moment; the others as they were; then the joints, so that each finds its body.
class ServPhysicsCache {
public:
    static void Describe(Schema<ServPhysicsCache>& schema);

    void CacheAndDestroy(Pickup& pickup, SceneObject& rootObject);
    void Restore(Pickup& pickup, SceneObject& rootObject);
    bool HasRecord() const { return _cachedRootRigidbody.has_value(); }

private:
    static CachedRigidbody CacheRigidbody(const RigidBody& body);
    static void ApplyRigidbodyCache(RigidBody& body, const CachedRigidbody& cached);
    static CachedJoint CacheJoint(const Joint& joint);
    /// Adds the recorded joint to its object, when that object is still there.
    static void ApplyJointCache(const CachedJoint& cached);
    /// Mass, gravity and centre of mass: what the body's holders never write.
    static void ApplyOwnSettings(RigidBody& body, const CachedRigidbody& cached);

    std::vector<Ref<RigidBody>> _additionalRigidbodies;  ///< Bodies below the item besides the pickup's own.
    std::vector<Ref<Joint>> _additionalJoints;

    std::optional<CachedRigidbody> _cachedRootRigidbody;
    std::vector<CachedRigidbody> _cachedChildRigidbodies;
    std::vector<CachedJoint> _cachedJoints;
};

}  // namespace fernwick
