#pragma once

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

/// A served item's record of its bodies: it can take them away, keeping their settings, and build them again. Only
/// what was recorded is built: a record that nothing filled builds nothing. The pickup's own body is built as its
/// holders claim it at that moment; the others as they were.
class ServPhysicsCache {
public:
    static void Describe(Schema<ServPhysicsCache>& schema);

    void CacheAndDestroy(Pickup& pickup, SceneObject& rootObject);
    void Restore(Pickup& pickup, SceneObject& rootObject);
    bool HasRecord() const { return _cachedRootRigidbody.has_value(); }

private:
    static CachedRigidbody CacheRigidbody(const RigidBody& body);
    static void ApplyRigidbodyCache(RigidBody& body, const CachedRigidbody& cached);
    /// Mass, gravity and centre of mass: what the body's holders never write.
    static void ApplyOwnSettings(RigidBody& body, const CachedRigidbody& cached);

    std::vector<Ref<RigidBody>> _additionalRigidbodies;  ///< Bodies below the item besides the pickup's own.

    std::optional<CachedRigidbody> _cachedRootRigidbody;
    std::vector<CachedRigidbody> _cachedChildRigidbodies;
};

}  // namespace fernwick
