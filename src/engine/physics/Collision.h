#pragma once

#include <array>
#include <span>

#include "engine/physics/Collider.h"

namespace engine {

struct ContactPoint {
    Vec3 point;
    Vec3 normal;           ///< Out of the other collider, towards this one.
    float separation = 0;  ///< Metres, before the step; negative for an overlap.
};

/// Two colliders in touch, as one of them sees it. An exit has no points, impulse or velocity.
struct Collision {
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
    Ref<PhysicsBody> otherBody;  ///< None for scenery.
    Vec3 impulse;                ///< Newton seconds that this side took in the step, friction included.
    Vec3 relativeVelocity;       ///< Of the other side as seen from this one, before they met.

    std::array<ContactPoint, 4> points;  ///< The hardest pressed comes first.
    int pointCount = 0;

    std::span<const ContactPoint> Points() const { return {points.data(), static_cast<size_t>(pointCount)}; }
    Ref<RigidBody> OtherRigidBody() const { return otherBody.As<RigidBody>(); }
    /// The other body's object, or else the other collider's.
    SceneObject& OtherObject() const { return otherCollider->BodyOrOwner(); }
};

// A component that implements one of these hears of the colliders on its own object and, on a body's object, of all
// the body's colliders. It hears after the step, for as long as its object is active, even while it is disabled.

class ICollisionListener {
public:
    virtual void OnCollisionEnter(const Collision&) {}
    /// In each later step, until the two fall asleep.
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    ~ICollisionListener() = default;
};

/// Both the trigger and its visitor hear. One of them must belong to a body or be a character.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// In each later step, asleep or not.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// Also when the other is switched off or destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerListener() = default;
};

}  // namespace engine
